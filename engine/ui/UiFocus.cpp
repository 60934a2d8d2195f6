#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

NodeRef focused;
NodeRef ring;

// A button that can be pressed, or a text field that can be typed in.
bool Focusable(const Node* node) {
    if (!node || node->IsDestroyed() || !node->ActiveInHierarchy()) return false;
    if (auto* button = node->GetComponent<Button>(); button && button->enabled) return button->Pressable();
    auto* field = node->GetComponent<InputField>();
    return field && field->enabled && field->interactable;
}

Rect ScreenRect(const RectTransform& rt) {
    const Rect r = rt.LocalRect();
    const Vector2 a = rt.LocalToScreen({r.x, r.y}), b = rt.LocalToScreen({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Whether a finger could press the button somewhere: its middle, else well inside each edge (a
// badge or a picture laid over the middle leaves the rest of the button to the finger, and to
// the keyboard too).
bool TapReaches(Node* node, const Rect& bounds) {
    static constexpr Vector2 SPOTS[] = {
        {0.5f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}, {0.25f, 0.5f}, {0.75f, 0.5f}};
    for (const Vector2 spot : SPOTS) {
        const Vector2 p{bounds.x + bounds.width * spot.x, bounds.y + bounds.height * spot.y};
        if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::Width()) ||
            p.y >= static_cast<float>(Screen::Height()))
            continue;
        Graphic* hit = UiSystem::Raycast(p);
        if (hit && (hit->GetNode() == node || hit->GetNode()->IsDescendantOf(node))) return true;
    }
    return false;
}

// A screen-sized button is a popup's backdrop, not something to walk to.
bool ScreenSized(const Node* node) {
    const Vector2 canvas = Canvas::CanvasSize();
    auto* rt = node->GetComponent<RectTransform>();
    if (!rt) return false;
    const Vector2 size = rt->Size();
    return size.x > canvas.x / 2 && size.y > canvas.y / 2;
}

bool Reachable(Node* node, const Rect& bounds) { return !ScreenSized(node) && TapReaches(node, bounds); }

struct Candidate {
    Node* node;
    Rect bounds;
};

std::vector<Candidate> Candidates() {
    std::vector<Candidate> out;
    for (const UiSystem::Seen& seen : UiSystem::VisibleWhere(Focusable)) {
        if (Reachable(seen.node, seen.bounds)) out.push_back({seen.node, seen.bounds});
    }
    // Reading order: rows top to bottom, then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return Centre(a.bounds).y < Centre(b.bounds).y;
    });
    std::vector<Candidate> ordered;
    for (size_t i = 0; i < out.size();) {
        const float limit = Centre(out[i].bounds).y + out[i].bounds.height / 2;
        size_t end = i + 1;
        while (end < out.size() && Centre(out[end].bounds).y <= limit) ++end;
        std::stable_sort(
            out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Candidate& a, const Candidate& b) { return Centre(a.bounds).x < Centre(b.bounds).x; });
        ordered.insert(ordered.end(), out.begin() + static_cast<std::ptrdiff_t>(i),
                       out.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return ordered;
}

void DropRing() {
    if (Node* r = ring.Get(); r && !r->IsDestroyed()) r->Destroy();
    ring = NodeRef();
}

void PutRing(Node* node) {
    DropRing();
    auto* rt = node->GetComponent<RectTransform>();
    if (!rt) return;
    // Round a node that clips its children (a text field) the ring goes just inside its edge.
    const float margin = node->GetComponent<RectMask>() ? -UiFocus::RING_MARGIN / 2 : UiFocus::RING_MARGIN;
    Node* r = UiBuilder::AddStretched(node, "FocusRing", Fill::Margin(-margin));
    auto* image = r->AddComponent<Image>();
    image->SetPicture("ui/focus_ring");
    image->raycastTarget = false;
    // The picture is a circle sliced in half both ways: the border scale sets the corner radius.
    const Vector2 size = rt->Size() + Vector2{2 * margin, 2 * margin};
    auto* button = node->GetComponent<Button>();
    const float radius = button && button->focusCornerRadius >= 0 ? button->focusCornerRadius + margin
                                                                  : std::min(size.x, size.y) / 2;
    // The slices leave the middle two pixels of the circle to stretch along straight sides.
    const float half = (image->texture ? static_cast<float>(image->texture->Width()) / 2 : 72) - 1;
    image->SetBorder(half, half, half, half);
    image->borderScale = std::max(0.05f, radius / half);
    // A quick fade in, so the ring is seen arriving rather than popping up.
    image->color = Color(1, 1, 1, 0);
    Tween::Float(
        r, 0, 1, 0.12f, [image](float a) { image->color.a = a; }, Ease::OutQuad);
    ring = r->Ref();
    Runtime::RequestRedraw();
}

ScrollView* ListOf(Node* node) {
    for (Node* n = node->Parent(); n; n = n->Parent()) {
        if (auto* view = n->GetComponent<ScrollView>(); view && view->enabled) return view;
    }
    return nullptr;
}

// A button of a list that shows only part of it scrolls fully into view.
void Reveal(Node* node) {
    ScrollView* view = ListOf(node);
    auto* viewRect = view ? view->GetNode()->GetComponent<RectTransform>() : nullptr;
    auto* rt = node->GetComponent<RectTransform>();
    if (!viewRect || !rt) return;
    for (int step = 0; step < 12; ++step) {
        UiSystem::Layout();
        const Rect shown = ScreenRect(*viewRect), r = ScreenRect(*rt);
        float towards = 0;
        if (r.y + r.height > shown.y + shown.height + 0.5f) towards = -1;
        if (r.y < shown.y - 0.5f) towards = 1;
        if (towards == 0) return;
        const float before = view->NormalizedPosition();
        // A wheel step at a time, the last one only as far as needed.
        const float need = towards < 0 ? (r.y + r.height) - (shown.y + shown.height) : shown.y - r.y;
        const float unit = 120 * Canvas::ScaleFactor();
        view->OnScroll({0, towards * std::min(1.0f, need / std::max(1.0f, unit))});
        if (view->NormalizedPosition() == before) return;
    }
}

// At the edge of what a list shows, Up and Down scroll it a wheel step at a time until a
// button comes into view that way (or the list can go no further).
Node* ScrollTowards(Node* from, FocusDirection direction) {
    if (direction != FocusDirection::Up && direction != FocusDirection::Down) return nullptr;
    ScrollView* view = ListOf(from);
    if (!view) return nullptr;
    for (int step = 0; step < 12; ++step) {
        const float before = view->NormalizedPosition();
        view->OnScroll({0, direction == FocusDirection::Down ? -1.0f : 1.0f});
        if (Node* next = UiFocus::Neighbour(direction)) return next;
        if (view->NormalizedPosition() == before) break;
    }
    return nullptr;
}

}  // namespace

Node* UiFocus::Current() {
    Node* node = focused.Get();
    if (!Focusable(node)) {
        focused = NodeRef();
        DropRing();
        return nullptr;
    }
    return node;
}

void UiFocus::Focus(Node* node) {
    if (node && focused.Get() == node && ring.Get()) return;
    if (!node) {
        Clear();
        return;
    }
    focused = node->Ref();
    PutRing(node);
}

void UiFocus::Clear() {
    const bool had = focused.Get() || ring.Get();
    focused = NodeRef();
    DropRing();
    if (had) Runtime::RequestRedraw();
}

std::vector<Node*> UiFocus::Reachable() {
    std::vector<Node*> out;
    for (const Candidate& c : Candidates()) out.push_back(c.node);
    return out;
}

bool UiFocus::IsReachable(const Node* node) {
    if (!Focusable(node)) return false;
    // Judged as the walk judges it: by the middle of the part a list or mask lets show.
    for (const Candidate& c : Candidates()) {
        if (c.node == node) return true;
    }
    return false;
}

bool UiFocus::FocusNearest(Vector2 screen) {
    Node* best = nullptr;
    float bestDistance = 0;
    for (const Candidate& c : Candidates()) {
        const float d = (Centre(c.bounds) - screen).Length();
        if (!best || d < bestDistance) {
            best = c.node;
            bestDistance = d;
        }
    }
    if (best) Focus(best);
    return best != nullptr;
}

std::optional<Vector2> UiFocus::CurrentPosition() {
    Node* current = Current();
    auto* rt = current ? current->GetComponent<RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    UiSystem::Layout();
    return Centre(ScreenRect(*rt));
}

std::string UiFocus::KeyboardReachProblem() {
    UiSystem::Layout();
    const std::vector<Node*> walk = Reachable();
    for (const UiSystem::Seen& seen : UiSystem::VisibleWhere(Focusable)) {
        if (ScreenSized(seen.node) || !TapReaches(seen.node, seen.bounds)) continue;
        if (std::find(walk.begin(), walk.end(), seen.node) == walk.end())
            return "\"" + seen.node->name + "\" takes taps but Tab never reaches it";
    }
    Node* was = Current();
    std::string problem;
    const Rect window{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (Node* node : walk) {
        Focus(node);
        UiSystem::Layout();
        Node* r = ring.Get();
        auto* rt = r ? r->GetComponent<RectTransform>() : nullptr;
        if (!rt) {
            problem = "\"" + node->name + "\" gets no focus ring";
            break;
        }
        // The ring may stand a little past a button at the window's edge, never a whole margin.
        const Rect shown = ScreenRect(*rt);
        const float slack = RING_MARGIN * Canvas::ScaleFactor() + 1;
        if (shown.x < window.x - slack || shown.y < window.y - slack ||
            shown.x + shown.width > window.width + slack || shown.y + shown.height > window.height + slack) {
            problem = "the focus ring of \"" + node->name + "\" falls outside the window";
            break;
        }
    }
    Focus(was);
    return problem;
}

Node* UiFocus::Neighbour(FocusDirection direction) {
    Node* current = Current();
    auto* rt = current ? current->GetComponent<RectTransform>() : nullptr;
    if (!rt) return nullptr;
    const std::vector<Candidate> all = Candidates();
    std::vector<Vector2> centres;
    int self = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        centres.push_back(Centre(all[i].bounds));
        if (all[i].node == current) self = static_cast<int>(i);
    }
    // From where the focus is now, even when a list just scrolled it out of view.
    const auto next = NearestInDirection(Centre(ScreenRect(*rt)), centres, direction, self, 1.0f);
    return next ? all[*next].node : nullptr;
}

void UiFocus::Update() {
    // The focused button went under a popup, off the screen or out of use: the ring goes too.
    if (Node* n = Current(); n && !IsReachable(n)) Clear();
}

void UiFocus::OnKey(const std::string& name) {
    if (EventSystem::KeyTaken()) return;
    const bool forward = name == "Tab", backward = name == "Shift+Tab";
    const auto direction = FocusDirectionOfKey(name);
    if (forward || backward || direction) {
        const std::vector<Node*> all = Reachable();
        if (all.empty()) return;
        Node* current = Current();
        const auto at = std::find(all.begin(), all.end(), current);
        Node* next = nullptr;
        if (at == all.end()) {
            next = backward ? all.back() : all.front();
        } else if (direction) {
            next = Neighbour(*direction);
            if (!next) next = ScrollTowards(current, *direction);
        } else {
            const size_t i = static_cast<size_t>(at - all.begin());
            next = all[forward ? (i + 1) % all.size() : (i + all.size() - 1) % all.size()];
        }
        EventSystem::TakeKey();
        if (next) {
            Focus(next);
            Reveal(next);
        }
        return;
    }
    if (name == "Return" || name == "Keypad Enter" || name == "Space") {
        Node* current = Current();
        if (!current || !IsReachable(current)) return;
        EventSystem::TakeKey();
        if (auto* button = current->GetComponent<Button>(); button && button->enabled) {
            button->Click();
        } else if (auto* field = current->GetComponent<InputField>()) {
            // Typing starts; Return or Escape in the field ends it, and Tab walks on from here.
            EventSystem::Focus(field);
        }
    }
}

}  // namespace engine
