#pragma once

#include <functional>
#include <string>

#include "content/RewardBonus.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

// A closed chest holding one prize; opened once, it shows the prize and reports it.
class TreasureItem : public engine::Component {
  public:
    std::string coinSprite = "ui/coin";
    std::string hintSprite = "ui/ic_hint";
    std::string undoSprite = "ui/ic_undo";
    std::string shuffleSprite = "ui/ic_shuffle";
    std::string lockChest = "ui/chest_closed";
    std::string openChest = "ui/chest_open";
    engine::Node* panelResult = nullptr;
    engine::Image* imageBonusKind = nullptr;
    engine::Label* labelAmount = nullptr;
    engine::Button* button = nullptr;
    RewardBonus rewardBonus;
    std::function<void(const RewardBonus&)> onItemSelected;

    void BindRewardBonus(const RewardBonus& reward, std::function<void(const RewardBonus&)> onSelected);
    void OnButtonClicked();

    // A chest of the given size under parent; its button node is "Button" (press Button N).
    static TreasureItem* Build(engine::Node* parent, engine::Vector2 size);
};
