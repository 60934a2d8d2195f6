/*
 * Serves layout, drawing, hit testing and visibility queries from one traversal of the top-level
 * canvases. Walk works out a node's transform, inherited alpha, raycast blocking and clip, stores
 * the matrix in its RectTransform, then calls the visitor before it descends to the children. That
 * order puts a parent beneath its children on screen, and makes RaycastAll gather its hits bottom
 * to top before reversing them. Since layout is part of the walk, every pass also rewrites
 * localPosition on the nodes it reaches.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Handed down by value, so what a node changes reaches its descendants but not its siblings. The
// clip means something only while hasClip is true.
struct WalkState {
    Affine toScreen;
    float alpha = 1;
    bool blocks = true;
    bool hasClip = false;
    engine::Rect clip;  // screen pixels
};

// Rectangles that do not meet give a zero extent instead of a negative one: {0, 0, 100, 100} with
// {150, 20, 50, 50} gives {150, 20, 0, 50}. VisibleWhere relies on this to drop nodes.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Axis-aligned box around the four transformed corners. All four are compared because a rotation
// or the canvas's y flip changes which corner is the smallest. The screen matrix must already be
// set for this pass.
engine::Rect ScreenBounds(const RectTransform& rt) {
    const engine::Rect r = rt.LocalRect();
    const Affine& m = rt.ScreenMatrix();
    const Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                          m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p)
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

using Visitor = std::function<void(Node*, const WalkState&)>;

// An inactive or destroyed node ends the walk for its whole subtree.
void Walk(Node* node, WalkState state, bool isCanvas, const Visitor& visit) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return;
    RectTransform* rt = nullptr;
    for (const auto& c : node->Components()) {
        Component* comp = c.get();
        if (!rt) rt = dynamic_cast<RectTransform*>(comp);
        if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. The group's own node is affected
            // too, as this runs before the visit.
            state.alpha *= group->alpha;
            // Once a group has turned blocking off, no group below can turn it on again.
            state.blocks = state.blocks && group->blocksRaycasts;
        }
    }
    if (isCanvas) {
        const float s = Canvas::ScaleFactor();
        // Canvas space has its origin mid-screen with y upwards, screen space at the top left with
        // y downwards. At scale 2 on an 800 by 600 screen, (10, 20) lands on (420, 260).
        state.toScreen = Affine{
            s, 0, 0, -s, static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2};
    } else {
        // Must precede the matrix below, which is built from localPosition.
        if (rt) node->localPosition = rt->LayoutPosition();
        // Multiplied into the matrix only, so localScale keeps its own value while the feedback
        // shows.
        const float feedback = rt ? rt->feedbackScale : 1.0f;
        state.toScreen = state.toScreen *
                         Affine::TRS(node->localPosition, node->localRotation, node->localScale * feedback);
    }
    if (rt) {
        rt->SetScreenMatrix(state.toScreen);
        if (node->GetComponent<RectMask>()) {
            const engine::Rect bounds = ScreenBounds(*rt);
            // A mask inside a mask can only narrow the clip. A rotated mask clips to its bounding
            // box, not to its slanted edges.
            state.clip = state.hasClip ? Intersect(state.clip, bounds) : bounds;
            state.hasClip = true;
        }
    }
    visit(node, state);
    for (size_t i = 0; i < node->ChildCount(); ++i) Walk(node->Child(i), state, false, visit);
}

// Stops at the first canvas on each branch. A canvas nested below it is walked as an ordinary node
// of the outer one, so it is not visited twice.
void CollectCanvases(Node* node, std::vector<Node*>& out) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return;
    if (node->GetComponent<Canvas>()) {
        out.push_back(node);
        return;
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectCanvases(node->Child(i), out);
}

}  // namespace

std::vector<Node*> UiSystem::Canvases() {
    std::vector<Node*> out;
    CollectCanvases(Scenes::CurrentRoot(), out);
    CollectCanvases(Scenes::KeptRoot(), out);
    return out;
}

void UiSystem::Layout() {
    for (Node* canvas : Canvases()) Walk(canvas, WalkState{}, true, [](Node*, const WalkState&) {});
}

void UiSystem::Draw(SDL_Renderer* renderer) {
    const float pixelScale = Canvas::ScaleFactor();
    Label::StartFrame();
    for (Node* canvas : Canvases()) {
        Walk(canvas, WalkState{}, true, [&](Node* node, const WalkState& state) {
            // Skips this node alone; the walk still goes on to its children.
            if (state.alpha <= 0.002f) return;
            // Set anew for each node, with null lifting a clip left by a masked node before it.
            Painter::SetClip(renderer, state.hasClip ? &state.clip : nullptr);
            for (const auto& c : node->Components()) {
                if (!c->enabled) continue;
                if (auto* graphic = dynamic_cast<Graphic*>(c.get())) {
                    UiDrawContext context{renderer, state.toScreen, state.alpha, pixelScale};
                    graphic->Draw(context);
                } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(c.get())) {
                    ParticleRenderer::Draw(renderer, *emitter, state.toScreen, state.alpha);
                }
            }
        });
    }
    // Leaves the renderer unclipped for whatever draws next.
    Painter::SetClip(renderer, nullptr);
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    for (Node* canvas : Canvases()) {
        Walk(canvas, WalkState{}, true, [&](Node* node, const WalkState& state) {
            if (!state.blocks) return;
            // A point outside the mask misses the graphic even where its rectangle extends there.
            if (state.hasClip && !state.clip.Contains(screen)) return;
            for (const auto& c : node->Components()) {
                auto* graphic = dynamic_cast<Graphic*>(c.get());
                // Alpha is not tested, so a faded graphic still catches the point unless
                // raycastTarget or its group says otherwise.
                if (!graphic || !graphic->enabled || !graphic->raycastTarget) continue;
                RectTransform* rt = graphic->Rect();
                if (rt && rt->ContainsScreenPoint(screen)) hits.push_back(graphic);
            }
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<UiSystem::Seen> UiSystem::Visible(const std::string& name) {
    return VisibleWhere([&name](Node* node) { return node->name == name; });
}

std::vector<UiSystem::Seen> UiSystem::VisibleWhere(const std::function<bool(Node*)>& accept) {
    Layout();
    std::vector<Seen> seen;
    const engine::Rect screen{0, 0, static_cast<float>(Screen::Width()),
                              static_cast<float>(Screen::Height())};
    for (Node* canvas : Canvases()) {
        Walk(canvas, WalkState{}, true, [&](Node* node, const WalkState& state) {
            if (state.alpha <= 0.002f || !accept(node)) return;
            auto* rt = node->GetComponent<RectTransform>();
            if (!rt) return;
            // Cut to the screen first, then to the mask; a node left without any area is not
            // reported.
            engine::Rect bounds = Intersect(ScreenBounds(*rt), screen);
            if (state.hasClip) bounds = Intersect(bounds, state.clip);
            if (bounds.width <= 0 || bounds.height <= 0) return;
            seen.push_back({node, bounds});
        });
    }
    return seen;
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
