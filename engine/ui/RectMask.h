#pragma once

#include "engine/Component.h"

namespace engine {

// Clips what is drawn below the node to its rectangle, and pointer events with it
// (a scroll view's viewport). Rotation is not taken into account.
class RectMask : public Component {};

}  // namespace engine
