#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Interfaces a component implements to receive pointer events. An event goes to
// the first component up the hierarchy from the hit node that implements it.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and release on the same target with no drag in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Drags: begin once the pointer has moved past a small threshold, a step per
// move, end on release. A drag that begins cancels the click.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

// A mouse resting or moving over the node with no button held (never a touch): hover
// steps while it moves over the node, exit once when it leaves it, goes down, or the
// pointer leaves the window.
class PointerHoverHandler {
  public:
    virtual ~PointerHoverHandler() = default;
    virtual void OnPointerHover(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent&) {}
};

// The mouse wheel or a touchpad's scroll over the node, in wheel steps (y up is away from
// the player: scroll back, x right).
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(Vector2 amount) = 0;
};

}  // namespace engine
