#include "menus/LevelPagerInput.h"

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFocus.h"
#include "menus/PopupController.h"

using namespace engine;

void LevelPagerInput::Turn(bool forward) {
    if (forward && next) next();
    if (!forward && previous) previous();
}

void LevelPagerInput::OnScroll(Vector2 amount) {
    if (PopupController::BlocksBack()) return;
    // Down and right read as "further on"; the larger of the two decides a diagonal swipe.
    wheel_ += std::fabs(amount.x) > std::fabs(amount.y) ? amount.x : -amount.y;
    if (std::fabs(wheel_) < 1) return;
    const bool forward = wheel_ > 0;
    wheel_ = 0;
    Turn(forward);
}

void LevelPagerInput::OnKey(const std::string& name) {
    if (EventSystem::KeyTaken() || PopupController::BlocksBack()) return;
    if (name == "Escape") {
        EventSystem::TakeKey();
        if (back) back();
    } else if (name == "PageDown" || name == "PageUp") {
        EventSystem::TakeKey();
        Turn(name == "PageDown");
    } else if (name == "Left" || name == "Right") {
        const auto direction = FocusDirectionOfKey(name);
        if (UiFocus::Current() && UiFocus::Neighbour(*direction)) return;
        EventSystem::TakeKey();
        Turn(name == "Right");
    }
}
