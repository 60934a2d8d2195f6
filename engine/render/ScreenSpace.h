#pragma once

namespace engine {

// Marks a component whose node tops a subtree that another pass draws in screen space
// (a UI canvas): the world renderer leaves the whole subtree alone.
class ScreenSpaceRoot {
  public:
    virtual ~ScreenSpaceRoot() = default;
};

}  // namespace engine
