#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/KeyHandler.h"
#include "engine/ui/PointerHandlers.h"

// Wheel and keys for a pager of pages side by side (the level selection's worlds):
//  - the wheel turning down or right shows the next page, up or left the previous one, a page
//    per whole wheel step (a touchpad's small steps add up);
//  - Page Down and Page Up always turn;
//  - Right and Left turn unless a button has the keyboard focus and there is another button
//    that way to move it to: the focus walks the page's levels and turns at its edge;
//  - Escape presses back, unless a popup or the overlay has it.
// Up, Down, Tab and Return are left to the UI focus. Sits on the scene's canvas so the wheel
// anywhere over the scene reaches it.
class LevelPagerInput : public engine::Component, public engine::KeyHandler, public engine::ScrollHandler {
  public:
    std::function<void()> previous;
    std::function<void()> next;
    std::function<void()> back;

    // Seconds a page takes to settle after a turn: then a focus that was on the old page comes
    // back on the new one, at the same place, or mirrored for a turn at the page's edge by
    // Left or Right (on from the right edge lands on the left of the next page).
    static constexpr float SETTLE_SECONDS = 0.4f;

    void OnKey(const std::string& name) override;
    void OnScroll(engine::Vector2 amount) override;

  private:
    void Turn(bool forward, bool mirror = false);
    float wheel_ = 0;
};
