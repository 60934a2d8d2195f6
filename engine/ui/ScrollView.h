#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A vertical list that scrolls by dragging, with inertia after release. The content
// is a child anchored at the top of the viewport (the node's own rectangle, which
// clips it); anchored y 0 shows the top, larger values scroll down.
class ScrollView : public Component, public DragHandler, public ScrollHandler {
  public:
    RectTransform* content = nullptr;
    bool inertia = true;
    // Fraction of speed kept after one second of coasting.
    float decelerationRate = 0.135f;

    // Stops a coasting motion.
    void StopMovement();
    void ScrollToTop();
    // 0 at the top, 1 at the bottom.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    float Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }
    // While disabled, drags are ignored (the component's enabled flag).
    void SetEnabled(bool on);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(Vector2 amount) override;
    void Update() override;

  private:
    float MaxOffset() const;
    void SetOffset(float y);

    bool dragging_ = false;
    float velocity_ = 0;
    int64_t lastDragFrame_ = -1;
};

}  // namespace engine
