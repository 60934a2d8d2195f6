#pragma once

#include "engine/Component.h"

namespace engine {
class Camera;
}

// Sizes the node's sprite to cover the camera's view with its aspect kept.
class CoverBackground : public engine::Component {
  public:
    engine::Camera* camera = nullptr;
    void Update() override;
};
