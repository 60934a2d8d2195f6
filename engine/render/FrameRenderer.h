#pragma once

// The frame's passes are put in order above render/ and ui/: include this instead.
#include "engine/app/FrameRenderer.h"
