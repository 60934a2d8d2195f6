#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/ui/KeyHandler.h"

class PlayerProgress;

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace engine

class DailyChestItem;

// The daily chest: three closed chests, one opened for a video, its coins collected once or
// twice (a second video). Collecting marks the day's chest as gained in the player's record.
// It is not a popup of the scene's stack: it makes its own entrance over the menu and goes
// for good when collected or closed, which is when Closed() fires.
class PanelDailyChestController : public engine::Component, public engine::KeyHandler {
  public:
    explicit PanelDailyChestController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    // The panel, hidden, in the menu's popup layer; mainCoins is the menu's coin counter.
    static PanelDailyChestController* Build(engine::Node* layer, engine::Label* mainCoins,
                                            PlayerProgress& playerProgress);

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
    engine::Image* imgCoin = nullptr;
    engine::Label* lbCoin = nullptr;
    engine::Label* lbMainCoin = nullptr;
    DailyChestItem* cacheOpenChest = nullptr;
    int32_t rewardAmount = 0;
    bool suspendOnAnimate = false;

    void ShowDailyChest();
    // Fires once the panel is gone.
    engine::Signal Closed() const { return closed_; }
    void OnDestroy() override;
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
    void Collect();

    engine::Signal closed_;
};
