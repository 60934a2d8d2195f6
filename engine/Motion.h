#pragma once

#include <functional>
#include <optional>

#include "engine/Ease.h"

namespace engine {

// How much the game moves: the one switch every animation reads. Reduced motion keeps the game
// the same to play and to read, and drops what can upset a player who gets sick from motion:
// no overshooting curves, no growing or turning (the value lands at once, on the tween's own
// clock, so everything waiting on it waits as long), slides of at most SLIDE_SECONDS, popups
// that fade, no particles, no shaking.
//
// The player's choice is the setting "pref_reduced_motion" (0 or 1); before the player chose,
// the desktop's own wish counts when the shell could learn it (engine/app/DesktopMotion.h), and
// otherwise motion is full.
class Motion {
  public:
    static constexpr const char* PREF_REDUCED_MOTION = "pref_reduced_motion";
    // The longest slide under reduced motion: a move, not a flight.
    static constexpr float SLIDE_SECONDS = 0.15f;

    static bool Reduced();
    // The player's choice, stored and saved at once; it wins over the desktop's from then on.
    static void Choose(bool reduced);
    // Whether the player has chosen (else Reduced() follows the desktop).
    static bool Chosen();

    // The desktop's wish: true to reduce, false for full motion, nothing while it is not known
    // (a query still under way, a desktop that does not say). Asked at each Reduced() until it
    // answers; the answer is kept for the run. Empty: no desktop (tests, headless runs).
    using DesktopAsk = std::function<std::optional<bool>()>;
    static void SetDesktopAsk(DesktopAsk ask);

    // What the tweens make of a request under the current choice.
    static Ease Calm(Ease ease);
    static float Slide(float seconds);
};

}  // namespace engine
