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

}  // namespace engine
