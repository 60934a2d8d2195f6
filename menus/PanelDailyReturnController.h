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

// The daily-return calendar's panel and its day cards. Nothing shows them yet: they hold their
// parts for a scene that will, and no code reads or writes them.
class PanelDailyReturnController : public engine::Component {
  public:
    // The day card copied once per day.
    engine::Node* itemTemplate = nullptr;
    engine::Node* panelContent = nullptr;
    bool firstTimesLoad = true;
};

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
