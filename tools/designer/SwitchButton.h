#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

// A two-face button: its face and caption show whether its mode or switch is on.
class SwitchButton : public engine::Component {
  public:
    engine::Image* imgSwitch = nullptr;
    engine::Label* caption = nullptr;
    bool actived = false;
    engine::Color activeColor;
    engine::Color inactiveColor;
    std::string activeText;
    std::string inactiveText;

    void SetActive(bool active);
};
