#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Pointer events handed to plain functions, for a node that only needs to tell someone
// it was touched (a touch zone over the board, a tile):
//   node->AddComponent<PointerListener>()->onDown = [this](const PointerEvent& e) { Press(e); };
// Only the events with a function set are taken; the others go on up the hierarchy,
// so a listener with only onClick inside a scroll view still lets the view drag.
class PointerListener : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public DragHandler,
                        public PointerHoverHandler {
  public:
    std::function<void(const PointerEvent&)> onDown;
    std::function<void(const PointerEvent&)> onUp;
    // A press and release with no drag in between.
    std::function<void(const PointerEvent&)> onClick;
    // Each move of a drag (after the small threshold that tells a drag from a tap).
    std::function<void(const PointerEvent&)> onDrag;
    std::function<void(const PointerEvent&)> onBeginDrag;
    std::function<void(const PointerEvent&)> onEndDrag;
    // A mouse moving over the node with no button held, and its leaving.
    std::function<void(const PointerEvent&)> onHover;
    std::function<void(const PointerEvent&)> onExit;

    void OnPointerDown(const PointerEvent& event) override {
        if (onDown) onDown(event);
    }
    void OnPointerUp(const PointerEvent& event) override {
        if (onUp) onUp(event);
    }
    void OnPointerClick(const PointerEvent& event) override {
        if (onClick) onClick(event);
    }
    void OnBeginDrag(const PointerEvent& event) override {
        if (onBeginDrag) onBeginDrag(event);
    }
    void OnDrag(const PointerEvent& event) override {
        if (onDrag) onDrag(event);
    }
    void OnEndDrag(const PointerEvent& event) override {
        if (onEndDrag) onEndDrag(event);
    }
    void OnPointerHover(const PointerEvent& event) override {
        if (onHover) onHover(event);
    }
    void OnPointerExit(const PointerEvent& event) override {
        if (onExit) onExit(event);
    }

    // Whether this listener takes events of the given handler kind (the event system asks).
    bool Takes(const PointerDownHandler*) const { return static_cast<bool>(onDown); }
    bool Takes(const PointerUpHandler*) const { return static_cast<bool>(onUp); }
    bool Takes(const PointerClickHandler*) const { return static_cast<bool>(onClick); }
    bool Takes(const DragHandler*) const { return onDrag || onBeginDrag || onEndDrag; }
    bool Takes(const PointerHoverHandler*) const { return onHover || onExit; }
};

}  // namespace engine
