/*
 * Turns pointer events into listener calls and visual feedback. Press, release, hover and exit
 * move the pressed_ and hovered_ flags, from which ApplyLook picks the tint, while Squeeze
 * animates the scale. Pressable guards press, hover and click, but release and exit look only at
 * the flags, so feedback already begun can still be undone after the button stops being pressable.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Button::AddListener(std::function<void()> listener) {
    // Ids count up and are not reused, so removing with an old id cannot hit a later listener.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable && (pressed_ || hovered_)) {
        // Disabled under the finger: the release will not come to it, so spring back now.
        pressed_ = hovered_ = false;
        Squeeze(1);
    }
    ApplyLook();
    Runtime::RequestRedraw();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
    ApplyLook();
}

bool Button::Pressable() const {
    if (!interactable_ || !enabled) return false;
    // The walk starts at the button's own node and goes up to the root; a single group that is not
    // interactable is enough to block it.
    for (Node* n = GetNode(); n; n = n->Parent()) {
        if (auto* group = n->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
    }
    return true;
}

void Button::ApplyLook() {
    if (!targetGraphic) return;
    // Disabled is tested before pressed, so the grey wins whatever the pointer is doing.
    if (!interactable_) {
        targetGraphic->stateTint = Color(0.62f, 0.62f, 0.62f, 1);
    } else if (pressed_) {
        targetGraphic->stateTint = Color(0.86f, 0.86f, 0.86f, 1);
    } else {
        targetGraphic->stateTint = Color(1, 1, 1, 1);
    }
}

void Button::Squeeze(float to) {
    auto* rt = GetNode()->GetComponent<RectTransform>();
    if (!rt) return;
    // A screen-sized touch area (a popup's backdrop) must not visibly shrink under the finger.
    const Vector2 size = rt->Size(), canvas = Canvas::CanvasSize();
    // Both sides must exceed half the canvas: on 1080 × 1920, a 1000 × 200 bar still squeezes.
    if (size.x > canvas.x / 2 && size.y > canvas.y / 2) return;
    // Starts from the current scale, not from a fixed one, so a release halfway through a press
    // turns back without a jump.
    Tween::Float(
        GetNode(), rt->feedbackScale, to, 0.06f, [rt](float v) { rt->feedbackScale = v; }, Ease::OutQuad);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!Pressable()) return;
    pressed_ = true;
    ApplyLook();
    Squeeze(pressedScale);
}

void Button::OnPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    ApplyLook();
    Squeeze(1);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnPointerHover(const PointerEvent&) {
    // Repeated hover events stop at hovered_, otherwise each would start the tween again.
    if (hovered_ || pressed_ || !Pressable()) return;
    hovered_ = true;
    Squeeze(hoverScale);
}

void Button::OnPointerExit(const PointerEvent&) {
    if (!hovered_) return;
    hovered_ = false;
    if (!pressed_) Squeeze(1);
}

void Button::Click() {
    if (!Pressable()) return;
    // A listener may remove listeners or destroy this button: run a copy, touch nothing after.
    auto listeners = listeners_;
    // Because this is a copy, a listener removed by an earlier one still runs in this click, and
    // one added now waits for the next.
    for (auto& [id, listener] : listeners) {
        if (listener) listener();
    }
}

}  // namespace engine
