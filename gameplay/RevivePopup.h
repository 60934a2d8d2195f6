#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "ui_kit/Popup.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class Node;
class Texture;
}  // namespace engine

// "Out of space", the offer when the tray is full: the full tray as the player left it, a video
// to shuffle and play on, or a restart. It asks for a choice (no tap beside it, no back key closes
// it). The video plays over it; only a video watched to its end closes it with Revive.
class RevivePopup : public Popup {
  public:
    // LookBack: the player asked where the win slipped away.
    enum class Next { Revive, Restart, LookBack };
    using Picture = std::shared_ptr<engine::Texture>;
    static constexpr int TRAY_SLOTS = 7;

    static RevivePopup* Build(engine::Node* layer);

    // Opens over the board with the tray's pictures, left to right (a slot without a picture
    // shows empty); its offer fades in once the card is up.
    void Open(const std::string& levelTitle, const std::vector<Picture>& tray);
    Next NextStep() const { return next_; }
    const std::string& LevelTitle() const;
    // The pictures the card's tray shows, slot by slot (null for an empty slot).
    std::vector<Picture> ShownTray() const;

    void OnButtonReviveViewAdClicked();
    void OnButtonReviveRestartClicked();
    void OnButtonReviveLookBackClicked();

  protected:
    void OnShowCompleted() override;

  private:
    engine::Routine AsyncWatchVideo();

    engine::Label* title_ = nullptr;
    engine::CanvasGroup* info_ = nullptr;
    // Each slot's tile (hidden when the slot is empty) and the picture on it.
    engine::Node* tiles_[TRAY_SLOTS] = {};
    engine::Image* pictures_[TRAY_SLOTS] = {};
    engine::Node* nativeAd_ = nullptr;
    bool watching_ = false;
    Next next_ = Next::Restart;
};
