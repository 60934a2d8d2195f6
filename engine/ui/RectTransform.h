#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Affine.h"
#include "engine/ui/Place.h"

namespace engine {

// The layout of a UI node inside its parent's rectangle, in canvas units with y up.
// The anchors are fractions of the parent's rectangle; with both anchors equal the
// node has a fixed size, with different anchors it stretches by sizeDelta. The
// pivot is the point of the node (fractions of its own size) that sits at
// anchoredPosition from the anchors and that scale and rotation turn around.
// The UI pass sets the node's localPosition from these values every frame.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    // A visual squeeze on top of the node's scale (a pressed button); not part of layout.
    float feedbackScale = 1;

    // Fixed size at a point of the parent (anchors at that point).
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint = {0.5f, 0.5f});
    void Place(const engine::Place& place);
    // Fills the parent, inset by the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void Stretch(const Fill& fill) { Stretch(fill.left, fill.bottom, fill.right, fill.top); }

    // The current size (stretching included).
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets sizeDelta so that Size() becomes the given size with the current anchors.
    void SetSize(Vector2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    // The rectangle in the node's own space (the pivot at 0, 0).
    Rect LocalRect() const;
    // The parent's size: its RectTransform, the canvas, or 0 × 0.
    Vector2 ParentSize() const;
    // Where the pivot sits in the parent's space for the current layout.
    Vector2 LayoutPosition() const;

    // Set by the UI pass: own space -> screen pixels.
    const Affine& ScreenMatrix() const { return screenMatrix_; }
    void SetScreenMatrix(const Affine& m) { screenMatrix_ = m; }
    // A screen point in the node's own space (what a drag inside a panel works with).
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

  private:
    Affine screenMatrix_;
};

}  // namespace engine
