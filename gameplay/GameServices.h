#pragma once

#include "ui_kit/MenuServices.h"

// The game scene asks the run's services exactly what the menus ask, through the same facade.
namespace GameServices = MenuServices;
