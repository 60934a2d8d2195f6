#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Image;
}

// One avatar choice of the avatar popup: the index it stands for and its selection frame.
class AvatarDataSource : public engine::Component {
  public:
    int32_t avaterIndex = 0;
    engine::Image* imgBackground = nullptr;
};
