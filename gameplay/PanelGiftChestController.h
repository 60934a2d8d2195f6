#pragma once

#include <functional>

#include "ui_kit/Popup.h"

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine

// The gift (star) chest popup: the next chest's contents, the stars gathered towards it and,
// once it is full, a rewarded video that opens it. Each chest pays once; the popup then shows
// the next one. After the last chest of the table it says so and offers nothing. A tap beside it
// or the back key closes it.
class PanelGiftChestController : public Popup {
  public:
    using Action = std::function<void()>;

    engine::Label* lbTitle = nullptr;
    engine::Label* lbMessage = nullptr;
    // The booster badges' counts.
    engine::Label* baggedUndo = nullptr;
    engine::Label* baggedHint = nullptr;
    engine::Label* baggedShufle = nullptr;
    engine::Label* lbCoin = nullptr;
    engine::Label* lbCoinBg = nullptr;
    engine::RectTransform* panelProgressBar = nullptr;
    engine::RectTransform* imgProgress = nullptr;
    // The video button, hidden once every chest is open.
    engine::Button* buttonWatchAd = nullptr;
    Action onRewardCollected;

    static constexpr const char* MESSAGE_ALL_OPENED = "Every chest is open. Well done!";

    void ExternalPrepareGiftChest(Action action);
    void PrepareGiftChest();
    // Prepared with the action for each chest paid, and open.
    void Open(Action onReward);
    void OnButtonWatchAdClicked();
    void OnButtonGiftBoxCloseClicked();

  private:
    void OnRewardCompleted(bool success);
    bool waitingForVideo_ = false;
};
