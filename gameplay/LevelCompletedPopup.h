#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "engine/Signal.h"
#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Button;
class Label;
class Node;
class RectTransform;
}  // namespace engine

// "Level completed": the stars the level earned spinning in one by one, the coins, the star
// chest's bar, and the chest itself, which opens the star chest while it is full. Next closes it
// for the next level; home leaves with the card still up under the loading card. It asks for a
// choice (no tap beside it, no back key closes it).
class LevelCompletedPopup : public Popup {
  public:
    enum class Next { NextLevel, Home, OpenChest };

    explicit LevelCompletedPopup(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    static LevelCompletedPopup* Build(engine::Node* layer, PlayerProgress& playerProgress);

    void Open(int32_t stars, int32_t coins);
    // Fires when the player has chosen and the choice can be acted on: once the card has
    // closed for the next level or the chest, at once for home.
    engine::Signal Decided() const { return decided_; }
    Next NextStep() const { return next_; }
    const std::string& CoinsText() const;
    // The full chest's sparkles (stopped until the card is up with a full chest).
    engine::Node* ChestFullEffects() const { return chestFullEffects_; }

    void OnButtonNextClicked();
    void OnButtonLevelClearHomeClicked();
    void OnButtonOpenChestFullClicked();

  protected:
    void OnShowCompleted() override;
    void OnCloseCompleted() override;

  private:
    engine::Routine AsyncShowStar(engine::Node* star, float delay, float duration);

    std::array<engine::Node*, 3> stars_{};
    engine::Label* coins_ = nullptr;
    engine::RectTransform* starFill_ = nullptr;
    engine::Button* chest_ = nullptr;
    engine::Node* chestGlow_ = nullptr;
    engine::Node* chestFullEffects_ = nullptr;
    engine::Node* nativeAd_ = nullptr;
    int32_t shownStars_ = 0;
    engine::Signal decided_;
    Next next_ = Next::NextLevel;
};
