/*
 * Turns wheel movement and key presses into page turns by calling the callbacks its owner has set.
 * OnScroll and OnKey both end in Turn, which also brings the keyboard focus back on the new page.
 * Both ignore their input while a popup blocks back.
 */
#include "menus/LevelPagerInput.h"

#include <cmath>
#include <optional>

#include "engine/Tween.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFocus.h"
#include "ui_kit/PopupController.h"

using namespace engine;

void LevelPagerInput::Turn(bool forward, bool mirror) {
    const std::optional<Vector2> focus = UiFocus::CurrentPosition();
    if (forward && next) next();
    if (!forward && previous) previous();
    if (!focus) return;
    // On a screen 1080 wide, a focus at x = 1000 is mirrored to 80.
    const Vector2 at{mirror ? static_cast<float>(Screen::Width()) - focus->x : focus->x, focus->y};
    Tween::Delay(GetNode(), SETTLE_SECONDS, [at] {
        // A focus gained during the delay wins over the remembered place.
        if (!UiFocus::Current()) UiFocus::FocusNearest(at);
    });
}

void LevelPagerInput::OnScroll(Vector2 amount) {
    if (PopupController::BlocksBack()) return;
    // Down and right read as "further on"; the larger of the two decides a diagonal swipe.
    wheel_ += std::fabs(amount.x) > std::fabs(amount.y) ? amount.x : -amount.y;
    if (std::fabs(wheel_) < 1) return;
    const bool forward = wheel_ > 0;
    // The rest is dropped: 0.6 and then 0.7 make 1.3, which turns one page and starts again from
    // 0.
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
        Turn(name == "Right", true);
    }
}
