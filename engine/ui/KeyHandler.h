#pragma once

#include <string>

namespace engine {

// A component that hears keys no text field took: "Escape" is the phone's back
// button. Every active one in the current scene and the kept root gets each key.
class KeyHandler {
  public:
    virtual ~KeyHandler() = default;
    virtual void OnKey(const std::string& name) = 0;
};

}  // namespace engine
