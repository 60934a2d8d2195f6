/*
 * Answers whether motion is reduced and tones down curves and durations to match. A stored choice
 * is looked up on each call, ahead of the cached desktop answer. Calm and Slide ask Reduced every
 * time, so a new choice applies from the next request.
 */
#include "engine/Motion.h"

#include <algorithm>
#include <utility>

#include "engine/Settings.h"

namespace engine {

namespace {
Motion::DesktopAsk& Ask() {
    static Motion::DesktopAsk ask;
    return ask;
}
std::optional<bool>& DesktopAnswer() {
    static std::optional<bool> answer;
    return answer;
}
}  // namespace

bool Motion::Reduced() {
    if (Chosen()) return Settings::GetInt(PREF_REDUCED_MOTION, 0) != 0;
    if (!DesktopAnswer() && Ask()) DesktopAnswer() = Ask()();
    return DesktopAnswer().value_or(false);
}

bool Motion::Chosen() { return Settings::HasKey(PREF_REDUCED_MOTION); }

void Motion::Choose(bool reduced) {
    Settings::SetInt(PREF_REDUCED_MOTION, reduced ? 1 : 0);
    Settings::Save();
}

void Motion::SetDesktopAsk(DesktopAsk ask) {
    Ask() = std::move(ask);
    // Drops the previous callback's answer, so the next Reduced without a stored choice asks the
    // new one.
    DesktopAnswer().reset();
}

Ease Motion::Calm(Ease ease) {
    if (!Reduced()) return ease;
    switch (ease) {
        case Ease::OutBack:
            return Ease::OutQuad;
        case Ease::InBack:
            return Ease::InSine;
        default:
            return ease;
    }
}

// When reduced, 0.4 becomes 0.15 while 0.1 stays 0.1.
float Motion::Slide(float seconds) { return Reduced() ? std::min(seconds, SLIDE_SECONDS) : seconds; }

}  // namespace engine
