/*
 * Fits a menu's nodes to the window by moving, scaling and stretching them from remembered values.
 * Fit and Stretch record how the nodes were laid out and then call Apply, which works out the new
 * values from those records, so repeated runs don't add up. Update runs Apply again when the
 * screen size differs from the last one used.
 */
#include "menus/MenuFit.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui_kit/MenuLayout.h"

using namespace engine;

namespace {
RectTransform* RectOf(Node* node) { return node ? node->GetComponent<RectTransform>() : nullptr; }
}  // namespace

// Call it while the nodes stand where they were laid out, since their current anchored positions
// become the base for later runs of Apply. A null bar or middle is left out.
void MenuFit::Fit(Node* topBar, Node* middle, float splitY) {
    topBar_ = topBar;
    middle_ = middle;
    if (auto* r = RectOf(topBar)) topBarAt_ = r->anchoredPosition;
    if (auto* r = RectOf(middle)) middleAt_ = r->anchoredPosition;
    pieces_.clear();
    if (middle) {
        for (size_t i = 0; i < middle->ChildCount(); ++i) {
            Node* child = middle->Child(i);
            if (auto* r = RectOf(child))
                pieces_.push_back({child, r->anchoredPosition, r->anchoredPosition.y > splitY});
        }
    }
    Apply();
}

void MenuFit::Stretch(const std::vector<Node*>& boxes, const std::vector<Node*>& rows, float boxHeight) {
    boxes_.clear();
    rows_.clear();
    for (Node* box : boxes) {
        if (auto* r = RectOf(box)) boxes_.push_back({box, r->sizeDelta, false});
    }
    for (Node* row : rows) {
        if (auto* r = RectOf(row)) rows_.push_back({row, r->anchoredPosition, false});
    }
    boxHeight_ = boxHeight;
    Apply();
}

void MenuFit::Update() {
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (screen != lastScreen_) Apply();
}

void MenuFit::Apply() {
    lastScreen_ = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Vector2 canvas = Canvas::CanvasSize();
    const bool wide = canvas.x >= MenuLayout::WIDE_CANVAS_WIDTH;
    const float scale = wide ? MenuLayout::WIDE_MENU_SCALE : 1;
    if (auto* r = RectOf(topBar_)) {
        // The offset grows with the bar, so its distance from the anchor keeps its proportion to
        // the bar's size.
        r->anchoredPosition = topBarAt_ * scale;
        topBar_->localScale = {scale, scale};
    }
    if (auto* r = RectOf(middle_)) {
        r->anchoredPosition = middleAt_ + Vector2{0, wide ? -MenuLayout::WIDE_MENU_DROP : 0};
        middle_->localScale = {scale, scale};
    }
    // The height a tall window has beyond the reference, shared out above and below.
    const float spread = std::max(0.0f, canvas.y - Canvas::REFERENCE_HEIGHT) * MenuLayout::TALL_MENU_SPREAD;
    for (const Piece& p : pieces_) {
        if (auto* r = RectOf(p.node)) r->anchoredPosition = p.at + Vector2{0, p.upper ? spread : -spread};
    }
    const float grow = std::max(0.0f, canvas.y - Canvas::REFERENCE_HEIGHT) * MenuLayout::TALL_GRID_STRETCH;
    for (const Piece& p : boxes_) {
        if (auto* r = RectOf(p.node)) r->sizeDelta = p.at + Vector2{0, grow};
    }
    // With boxHeight_ 1000 and grow 100 the factor is 1.1, so a row at y -300 goes to -330;
    // without a box height the rows stay put.
    const float rowScale = boxHeight_ > 0 ? (boxHeight_ + grow) / boxHeight_ : 1;
    for (const Piece& p : rows_) {
        if (auto* r = RectOf(p.node)) r->anchoredPosition = {p.at.x, p.at.y * rowScale};
    }
}
