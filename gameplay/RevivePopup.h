#pragma once

#include <string>

#include "engine/Routine.h"
#include "ui_kit/Popup.h"

namespace engine {
class CanvasGroup;
class Label;
class Node;
}  // namespace engine

// "Out of space", the offer when the tray is full: a video to shuffle and play on, or a
// restart. It asks for a choice (no tap beside it, no back key closes it). The video plays over
// it; only a video watched to its end closes it with Revive.
class RevivePopup : public Popup {
  public:
    enum class Next { Revive, Restart };

    static RevivePopup* Build(engine::Node* layer);

    // Opens over the board; its offer fades in once the card is up.
    void Open(const std::string& levelTitle);
    Next NextStep() const { return next_; }
    const std::string& LevelTitle() const;

    void OnButtonReviveViewAdClicked();
    void OnButtonReviveRestartClicked();

  protected:
    void OnShowCompleted() override;

  private:
    engine::Routine AsyncWatchVideo();

    engine::Label* title_ = nullptr;
    engine::CanvasGroup* info_ = nullptr;
    engine::Node* nativeAd_ = nullptr;
    bool watching_ = false;
    Next next_ = Next::Restart;
};
