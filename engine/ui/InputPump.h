#pragma once

#include "engine/Component.h"

namespace engine {

// Sits on the kept root and hands queued input to the UI at the start of a frame.
class InputPump : public Component {
  public:
    void Update() override;
};

}  // namespace engine
