#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/KeyHandler.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Node;
class Texture;
}  // namespace engine

// One of the three chests of the daily chest panel.
class DailyChestItem : public engine::Component {
  public:
    static constexpr float targetPositionX = 96;
    static constexpr float targetPositionY = 138;

    std::shared_ptr<engine::Texture> chestOpen;
    engine::Image* imgBackground = nullptr;
    engine::Image* imgPlay = nullptr;
    engine::Node* imgBagged = nullptr;
    engine::Label* lbAmount = nullptr;

    void OpenChest(int32_t numberOfCoin);

  private:
    engine::Routine AsyncOpenChest(int32_t numberOfCoin);
};

// The daily chest: three closed chests, one opened for a video, its coins collected once or
// twice (a second video). Collecting marks the day's chest as gained in the player's record.
class PanelDailyChestController : public engine::Component, public engine::KeyHandler {
  public:
    engine::Image* imgBackground = nullptr;
    DailyChestItem* leftChest = nullptr;
    DailyChestItem* centerChest = nullptr;
    DailyChestItem* rightChest = nullptr;
    engine::Node* panelTitle = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Button* btnCollectDouble = nullptr;
    engine::Button* btnClose = nullptr;
    std::vector<int32_t> arrayBonus;
    engine::Node* panelCoin = nullptr;
    engine::Node* imgCoin = nullptr;
    engine::Label* lbCoin = nullptr;
    engine::Label* lbMainCoin = nullptr;
    DailyChestItem* cacheOpenChest = nullptr;
    int32_t rewardAmount = 0;
    bool suspendOnAnimate = false;

    void ShowDailyChest();
    void OnChestClicked(engine::Node* gameObject);
    void OnButtonCollectClicked();
    void OnButtonCollectDoubleClicked();
    void OnButtonCloseClicked();
    // Escape does what the close button does, while it can be pressed and no popup or video is over the
    // panel.
    void OnKey(const std::string& name) override;

  private:
    engine::Routine AsyncShowDailyChest();
    engine::Routine AsyncRewardCompleted(bool success);
    engine::Routine AsyncCollect();
    void OnRewardDoubleAmountCompleted(bool success);
    void SpawCoin();
    void Collect();
};
