/*
 * Turns anchors, pivot, offset and sizeDelta into a node's size, rectangle and position inside its
 * parent, and maps points between the node's space and the screen. Sizes are worked out on each
 * call: Size() asks ParentSize(), which asks the parent's Size(), until a canvas or a parent
 * without a RectTransform ends the climb. The screen conversions use the stored matrix instead, so
 * they reflect a layout change only after SetScreenMatrix() has been called again.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

Vector2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft:
            return {0, 1};
        case Anchor::Top:
            return {0.5f, 1};
        case Anchor::TopRight:
            return {1, 1};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 0};
        case Anchor::Bottom:
            return {0.5f, 0};
        case Anchor::BottomRight:
            return {1, 0};
    }
    // Only a value outside the nine enumerators gets here; it counts as the centre.
    return {0.5f, 0.5f};
}

void RectTransform::Place(const engine::Place& place) {
    Place(AnchorPoint(place.anchor), place.offset, place.size, place.pivot);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right in a parent 200 wide give sizeDelta.x -40, so a width of
    // 160, and an offset of -10: the node spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

Vector2 RectTransform::ParentSize() const {
    Node* node = GetNode();
    Node* parent = node ? node->Parent() : nullptr;
    if (!parent) return {0, 0};
    if (auto* rt = parent->GetComponent<RectTransform>()) return rt->Size();
    return {0, 0};
}

Vector2 RectTransform::Size() const {
    if (Node* node = GetNode()) {
        // A canvas ignores its own anchors and sizeDelta, so SetSize() on it does not change what
        // this returns.
        if (node->GetComponent<Canvas>()) return Canvas::CanvasSize();
    }
    const Vector2 parent = ParentSize();
    return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
}

void RectTransform::SetSize(Vector2 size) {
    const Vector2 parent = ParentSize();
    // Size() solved for sizeDelta: a width of 300 with anchors 0 to 1 in a parent 400 wide stores
    // -100. The result holds for the parent's present size; a stretched node still follows later
    // changes.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.x,
                 size.y - (anchorMax.y - anchorMin.y) * parent.y};
}

void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }
void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

Rect RectTransform::LocalRect() const {
    const Vector2 s = Size();
    // A 200 by 100 node with a centred pivot gives {-100, -50, 200, 100}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::LayoutPosition() const {
    Node* node = GetNode();
    Node* parent = node ? node->Parent() : nullptr;
    RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!prt) return anchoredPosition;
    const Rect pr = prt->LocalRect();
    const Vector2 span{(anchorMax.x - anchorMin.x) * pr.width, (anchorMax.y - anchorMin.y) * pr.height};
    // Measured from the parent's pivot, not its corner: in a parent 200 wide with a centred pivot,
    // both anchors at x 1 and an offset of -20 put the pivot at 100 - 20 = 80.
    const Vector2 minPoint{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    // The pivot sits at its fraction of the stretched span, offset by anchoredPosition.
    return {minPoint.x + span.x * pivot.x + anchoredPosition.x,
            minPoint.y + span.y * pivot.y + anchoredPosition.y};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const { return screenMatrix_.Inverse().Apply(screen); }

Vector2 RectTransform::LocalToScreen(Vector2 local) const { return screenMatrix_.Apply(local); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // A node squeezed to nothing (a closed popup at scale 0) covers no point.
    if (std::fabs(screenMatrix_.Determinant()) < 1e-6f) return false;
    // Testing in the node's own space keeps the check exact for rotated and scaled nodes.
    return LocalRect().Contains(ScreenToLocal(screen));
}

}  // namespace engine
