/*
 * Moves the content's anchored y in answer to drags, wheel steps and coasting. Dragging sets the
 * offset directly and keeps a smoothed speed in velocity_; after release, Update() carries the
 * content on at that speed until it fades or reaches an end. Offset changes from these paths go
 * through SetOffset(), which holds them in range and asks for a redraw.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollView::MaxOffset() const {
    auto* view = GetNode()->GetComponent<RectTransform>();
    if (!content || !view) return 0;
    // Content shorter than the viewport gives 0, which pins it to the top.
    return std::max(0.0f, content->Height() - view->Height());
}

void ScrollView::SetOffset(float y) {
    if (!content) return;
    content->anchoredPosition.y = std::clamp(y, 0.0f, MaxOffset());
    Runtime::RequestRedraw();
}

void ScrollView::StopMovement() { velocity_ = 0; }

void ScrollView::ScrollToTop() {
    if (content) content->anchoredPosition = {0, 0};
    Runtime::RequestRedraw();
}

float ScrollView::NormalizedPosition() const {
    const float max = MaxOffset();
    // With nothing to scroll the answer is 0, which also avoids dividing by zero.
    return max > 0 && content ? content->anchoredPosition.y / max : 0;
}

void ScrollView::SetNormalizedPosition(float position) {
    SetOffset(std::clamp(position, 0.0f, 1.0f) * MaxOffset());
}

void ScrollView::SetEnabled(bool on) {
    enabled = on;
    if (!on) dragging_ = false, velocity_ = 0;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    if (!enabled) return;
    dragging_ = true;
    velocity_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!enabled || !dragging_ || !content) return;
    // Screen y grows downwards, content offsets grow as the list moves up.
    const float dy = -event.delta.y / Canvas::ScaleFactor();
    SetOffset(content->anchoredPosition.y + dy);
    // The floor keeps a very short frame from inflating the speed: 10 units in 1 ms count as 1200
    // units per second, not 10000.
    const float dt = std::max(Time::deltaTime(), 1.0f / 120.0f);
    velocity_ = Lerp(velocity_, dy / dt, 0.5f);
    // Tells Update() that the pointer moved in this frame, so the speed is not damped.
    lastDragFrame_ = Time::frameCount();
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = 0;
    Runtime::RequestRedraw();
}

void ScrollView::OnScroll(Vector2 amount) {
    if (!enabled) return;
    velocity_ = 0;
    // A wheel step away from the player (y 1) lowers the offset by 120 canvas units, back towards
    // the top.
    SetOffset((content ? content->anchoredPosition.y : 0) - amount.y * 120);
}

void ScrollView::Update() {
    const float dt = Time::deltaTime();
    if (dragging_) {
        // A finger that holds still has no speed: lifting it after a pause must not fling the list.
        if (lastDragFrame_ != Time::frameCount()) {
            // At 60 frames per second a third of the speed goes each frame, 600 to 400; the cap at
            // 1 keeps a long frame from overshooting past zero.
            velocity_ = Lerp(velocity_, 0.0f, std::min(1.0f, 20 * dt));
            if (std::fabs(velocity_) < 5) velocity_ = 0;
        }
        // The loop would sleep while the finger rests; the speed must keep running down.
        if (velocity_ != 0) Runtime::RequestRedraw();
        return;
    }
    if (velocity_ == 0 || !content) return;
    SetOffset(content->anchoredPosition.y + velocity_ * dt);
    // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of 1000 is 135
    // after one second.
    velocity_ *= std::pow(decelerationRate, dt);
    const float y = content->anchoredPosition.y;
    // Decay alone would only creep towards zero and keep requesting redraws, so slow motion is cut
    // off here.
    if (std::fabs(velocity_) < 5 || y <= 0 || y >= MaxOffset()) velocity_ = 0;
    Runtime::RequestRedraw();
}

}  // namespace engine
