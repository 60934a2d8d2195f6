#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui_kit/Popup.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine
class PlayerProgress;
struct PlayLayout;

// "Where did it go wrong?": a note at the top and the choices at the bottom, with the board left
// in view between them (no backdrop), where the game shows the position and marks the picks. It
// opens with "looking back" while the game walks back through the picks, and takes the verdict
// once it is in. From a position the player tries again from there, paid as the revive is (an
// undo booster from the stock, else a rewarded video watched to its end), or restarts; without
// one the board is still the lost game, so the way back to the revive offer stays open.
class LossReviewPopup : public Popup {
  public:
    enum class Next { Retry, Restart, Back };

    // The retry spends from the player's undo stock.
    static LossReviewPopup* Build(engine::Node* layer, PlayerProgress& playerProgress);

    // Opens while the walk is under way: no choice yet. The choices go where the boosters are
    // for this window: under the tray on a phone's column, beside the board on a wide window.
    void Open(const PlayLayout& layout, engine::Vector2 canvas);
    // The walk's answer: what to say, and whether there is a position to try again from.
    void ShowVerdict(const std::string& title, const std::string& message, bool canRetry);
    Next NextStep() const { return next_; }
    // Whether the retry spent an undo (else a video paid for it).
    bool PaidWithUndo() const { return paidWithUndo_; }

    std::string TitleText() const;
    std::string MessageText() const;

    void OnButtonLossReviewRetryClicked();
    void OnButtonLossReviewRestartClicked();
    void OnButtonLossReviewBackClicked();

  private:
    engine::Routine AsyncWatchVideo();
    void ShowPrice();
    void FitChoices(const PlayLayout& layout, engine::Vector2 canvas);
    void LayOutChoices();

    PlayerProgress* progress_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Node* choices_ = nullptr;
    engine::Button* retry_ = nullptr;
    engine::Button* back_ = nullptr;
    engine::Button* restart_ = nullptr;
    engine::Image* priceIcon_ = nullptr;
    engine::Label* priceBadge_ = nullptr;
    bool canRetry_ = false;
    // A wide window: the choices stand in a column beside the board.
    bool wide_ = false;
    engine::Vector2 columnAt_{0, 0};
    float columnScale_ = 1;
    bool watching_ = false;
    bool paidWithUndo_ = false;
    Next next_ = Next::Restart;
};
