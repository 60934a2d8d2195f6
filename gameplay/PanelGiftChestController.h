#pragma once

#include <functional>
#include <vector>

#include "content/RewardBonus.h"
#include "engine/Routine.h"
#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
}  // namespace engine

// The gift (star) chest popup: the next chest with what it gives (only that), the stars gathered
// towards it on a bar that says how many, and, once it is full, a rewarded video that opens it;
// until then Open cannot be pressed. A paid chest has its moment (its prizes rise from it, its
// coins fly to the coin counter) before the popup shows the next one. After the last chest of the
// table it says so and offers nothing. A tap beside it or the back key closes it.
class PanelGiftChestController : public Popup {
  public:
    using Action = std::function<void()>;

    explicit PanelGiftChestController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's playerProgress, which outlives every scene.
    PlayerProgress& playerProgress;

    engine::Label* lbTitle = nullptr;
    engine::Label* lbMessage = nullptr;
    // Stars towards the chest, on the bar ("2 / 15").
    engine::Label* lbProgress = nullptr;
    engine::Node* imgChest = nullptr;
    // One item per prize of the chest, laid out when it is prepared.
    engine::Node* panelRewards = nullptr;
    engine::RectTransform* panelProgressBar = nullptr;
    engine::RectTransform* imgProgress = nullptr;
    // The video button: pressable only while the chest is full, hidden once every chest is open.
    engine::Button* buttonWatchAd = nullptr;
    // The player's coins above the backdrop while it is open, where the top bar has them: the
    // chest's coins fly there.
    engine::Node* coinPill = nullptr;
    engine::Label* labelCoin = nullptr;
    Action onRewardCollected;

    static constexpr const char* MESSAGE_ALL_OPENED = "Every chest is open. Well done!";

    void ExternalPrepareGiftChest(Action action);
    void PrepareGiftChest();
    // Prepared with the action for each chest paid, and open.
    void Open(Action onReward);
    void OnButtonWatchAdClicked();
    void OnButtonGiftBoxCloseClicked();
    // The prizes the popup lists for the chest it shows, in the table's order.
    const std::vector<RewardBonus>& ShownRewards() const { return shownRewards_; }
    // True while a paid chest's moment plays (the next chest shows after it).
    bool Celebrating() const { return celebrating_; }

  protected:
    void OnShowCompleted() override;
    void OnCloseCompleted() override;

  private:
    void OnRewardCompleted(bool success);
    void ShowRewards(const std::vector<RewardBonus>& rewards);
    void SetOpenable(bool openable);
    void HideCoins();
    engine::Routine AsyncCelebrate(std::vector<RewardBonus> rewards);
    bool waitingForVideo_ = false;
    bool celebrating_ = false;
    std::vector<RewardBonus> shownRewards_;
};
