/*
 * Passes pointer events from the panel over the grid on to one GenMapController, as a pointer id
 * and a position. It holds no stroke state itself.
 */
#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "tools/designer/GenMapController.h"

// The transparent panel over the grid: presses, drags and releases go to the map generator.
class GridTouchZone : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::DragHandler {
  public:
    // Not owned. While it is null, each handler drops its event.
    GenMapController* controller = nullptr;

    void OnPointerDown(const engine::PointerEvent& event) override {
        if (controller) controller->OnPointerDown(event.pointerId, event.position);
    }
    void OnDrag(const engine::PointerEvent& event) override {
        if (controller) controller->OnPointerDrag(event.pointerId, event.position);
    }
    // Ends in the same controller call as OnPointerUp below, so a repeated call for one pointer
    // must do no harm.
    void OnEndDrag(const engine::PointerEvent& event) override {
        if (controller) controller->OnPointerUp(event.pointerId);
    }
    void OnPointerUp(const engine::PointerEvent& event) override {
        if (controller) controller->OnPointerUp(event.pointerId);
    }
};
