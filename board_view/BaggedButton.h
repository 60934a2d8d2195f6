#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

// The count badge on a booster button: a number on a rounded rectangle that grows with the
// text, so "12" never spills out of a badge made for "3".
class BaggedButton : public engine::Component {
  public:
    engine::Label* lbNumber = nullptr;
    engine::RectTransform* baggedRect = nullptr;
    // Below this the badge keeps its round size.
    int32_t minWidth = 64;

    // The booster's count, or "+" when there is none left.
    void SetText(const std::string& title);
};
