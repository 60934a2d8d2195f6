#pragma once

#include "app/SandboxController.h"
#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

// The transparent panel over the board: presses go to the sandbox controller.
class SandboxTouchZone : public engine::Component, public engine::PointerDownHandler {
  public:
    SandboxController* controller = nullptr;
    void OnPointerDown(const engine::PointerEvent& event) override {
        if (controller) controller->OnBoardPressed(event);
    }
};
