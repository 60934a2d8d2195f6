#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

// One day card of the daily-return calendar: its parts, for the scene that will show it.
class DailyReturnItem : public engine::Component {
  public:
    engine::Image* imgThumb = nullptr;
    engine::Image* imgCheck = nullptr;
    engine::Label* labelAmount = nullptr;
    engine::Button* button = nullptr;
    std::string lockSprite = "ui/ic_lock";
    std::string checkSprite = "ui/level_done";
    engine::Node* panelContent = nullptr;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inactionColor{0.6f, 0.6f, 0.6f, 1};
    std::string coinSprite = "ui/coin";
    std::string undoSprite = "ui/ic_undo";
    std::string hintSprite = "ui/ic_hint";
    std::string shuffleSprite = "ui/ic_shuffle";
};
