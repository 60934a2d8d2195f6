#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/NodeRef.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace engine

// Says what a booster does the first time it is there to be used: when a level starts to play
// (the very first level has the how-to-play card instead), the first booster not yet explained
// gets a bubble by its button, one booster a level, once per player: the settings store's
// "pref_booster_tips" keeps a bit per booster. The bubble takes no taps and goes after SECONDS,
// at a tap on the board or when a booster is pressed.
class BoosterTips : public engine::Component {
  public:
    static constexpr const char* PREF_BOOSTER_TIPS = "pref_booster_tips";
    static constexpr float SECONDS = 5.0f;

    // The bubble, hidden, as the last child of layer (the game screen's HUD), for the three
    // booster buttons in their order: undo, hint, shuffle.
    static BoosterTips* Build(engine::Node* layer, engine::Button* undo, engine::Button* hint,
                              engine::Button* shuffle);

    // The bubble of the next booster still to be explained, stored as explained at once; the
    // booster's kind (BoosterStock's), or 0 when every booster has been explained.
    int32_t OfferNext();
    // The bubble goes (a fade), if it is up.
    void Dismiss();
    // The kind whose bubble is up, or 0.
    int32_t Showing() const { return showing_; }
    const std::string& Text() const;

    static std::string TipText(int32_t bonusKind);
    static bool Explained(int32_t bonusKind);

    // Keeps the bubble by its button, wherever the window's layout put the boosters.
    void Update() override;

  private:
    engine::Routine AsyncShow(int shown);
    engine::NodeRef buttons_[3];
    engine::Node* bubble_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Image* disc_ = nullptr;
    engine::Image* icon_ = nullptr;
    int32_t showing_ = 0;
    int showId_ = 0;
    int index_ = -1;
};
