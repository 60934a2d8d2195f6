/*
 * Queues input and hands it to the UI one event at a time. The public calls append to queue;
 * DispatchPending swaps the whole queue out and sends each entry, oldest first, to the function
 * for its kind. A press hit-tests the UI, walks up from the node it finds to the nearest handler
 * of each kind and stores those nodes under its pointer id, where later moves and the release look
 * them up. Keys and typed text go to the focused field; without one, keys go to the key handlers
 * and text is dropped. All of this state is file-wide and lasts until Reset clears it.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputPump.h"
#include "engine/ui/KeyHandler.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

enum class Kind { Down, Move, Up, Key, Text, Scroll, Hover, Leave };

// One record serves every kind of event: amount is filled for Scroll alone, and text holds a key
// name or typed characters.
struct Queued {
    Kind kind;
    int id = 0;
    Vector2 position;
    Vector2 amount;
    std::string text;
};

// What a press found, kept for the pointer's later events. Each kind of handler has its own node,
// so a press on a button inside a list can click the button or drag the list. HandlerOn looks the
// node up again at each event, so one destroyed in between is skipped.
struct PointerState {
    NodeRef hit;
    NodeRef downNode;
    NodeRef upNode;
    NodeRef clickNode;
    NodeRef dragNode;
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
};

std::deque<Queued> queue;
// By pointer id. An entry lives from the press to the release, so finding one means that pointer
// is down.
std::map<int, PointerState> pointers;
// Guards the bare pointer in focused, which may be used only while this still leads to a live
// node; FocusedField checks that before handing it out.
NodeRef focusedNode;
InputField* focused = nullptr;
std::string lastKey;
bool keyTaken = false;
// The node whose hover handler the mouse is over, and where the mouse was last.
NodeRef hoverNode;
Vector2 hoverPosition;

// A pointer listener without a function for this kind of event lets it pass up.
template <class H>
bool Takes(Component* c, H* h) {
    if constexpr (std::is_same_v<H, PointerDownHandler> || std::is_same_v<H, PointerUpHandler> ||
                  std::is_same_v<H, PointerClickHandler> || std::is_same_v<H, DragHandler>) {
        auto* listener = dynamic_cast<PointerListener*>(c);
        return !listener || listener->Takes(static_cast<const H*>(h));
    } else {
        return true;
    }
}

// The nearest handler wins: the search climbs from the node through its parents and passes over
// disabled components, while a destroyed node on the way ends it with nothing. A null start finds
// nothing, and where is written only on success.
template <class H>
H* FindHandler(Node* from, Node** where = nullptr) {
    for (Node* n = from; n; n = n->Parent()) {
        if (n->IsDestroyed()) return nullptr;
        for (const auto& c : n->Components()) {
            if (!c->enabled) continue;
            if (auto* h = dynamic_cast<H*>(c.get()); h && Takes(c.get(), h)) {
                if (where) *where = n;
                return h;
            }
        }
    }
    return nullptr;
}

// Gives the node and not the handler, because a handler pointer kept from one event to the next
// could outlive its component.
template <class H>
NodeRef HandlerNode(Node* from) {
    Node* where = nullptr;
    return FindHandler<H>(from, &where) ? where->Ref() : NodeRef();
}

// The handler on exactly this node (found at the press), if it is still there.
template <class H>
H* HandlerOn(const NodeRef& ref) {
    Node* n = ref.Get();
    if (!n || n->IsDestroyed()) return nullptr;
    for (const auto& c : n->Components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->enabled && Takes(c.get(), h)) return h;
    }
    return nullptr;
}

// Layout runs before the raycast so that the hit is tested against current rectangles, even when
// an earlier event of the same batch changed the UI.
Node* HitNode(Vector2 screen) {
    UiSystem::Layout();
    Graphic* g = UiSystem::Raycast(screen);
    return g ? g->GetNode() : nullptr;
}

// The delta is measured from state.lastPosition, so the event has to be built before that is moved
// on. pressTarget is the node hit by the press itself, which may be a child of the one whose
// handler is called.
PointerEvent MakeEvent(int id, Vector2 pos, const PointerState& state) {
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    e.delta = pos - state.lastPosition;
    e.pressPosition = state.pressPosition;
    e.pressTarget = state.hit.Get();
    return e;
}

InputField* FocusedField() {
    if (!focusedNode.Get() || focusedNode.Get()->IsDestroyed()) {
        focused = nullptr;
        focusedNode = NodeRef();
    }
    return focused;
}

PointerEvent HoverEvent(Vector2 pos) {
    PointerEvent e;
    e.pointerId = -1;
    e.position = e.pressPosition = pos;
    e.delta = pos - hoverPosition;
    return e;
}

// hoverNode is emptied before the exit call, so a handler that causes another EndHover does not
// get a second exit. With nothing hovered this does nothing.
void EndHover(Vector2 pos) {
    NodeRef was = hoverNode;
    hoverNode = NodeRef();
    if (auto* h = HandlerOn<PointerHoverHandler>(was)) h->OnPointerExit(HoverEvent(pos));
}

void HandleHover(const Queued& q) {
    const NodeRef now = HandlerNode<PointerHoverHandler>(HitNode(q.position));
    // Handler nodes are compared, not hit nodes, so moving between two children of one hover
    // handler causes no exit.
    if (now != hoverNode) EndHover(q.position);
    hoverNode = now;
    if (auto* h = HandlerOn<PointerHoverHandler>(now)) h->OnPointerHover(HoverEvent(q.position));
    hoverPosition = q.position;
}

void HandleDown(const Queued& q) {
    // A press ends the hover (a finger has no hover, and a held mouse button drags or taps)
    // and the keyboard focus: the player has gone back to pointing.
    if (hoverNode.Get()) EndHover(q.position);
    UiFocus::Clear();
    Node* hit = HitNode(q.position);
    // A press on the field being edited (its own image or its text) keeps the edit going.
    if (InputField* field = FocusedField();
        field && (!hit || (hit != field->GetNode() && !hit->IsDescendantOf(field->GetNode())))) {
        EventSystem::Focus(nullptr);
    }
    PointerState state;
    state.hit = hit ? hit->Ref() : NodeRef();
    state.pressPosition = state.lastPosition = q.position;
    state.downNode = HandlerNode<PointerDownHandler>(hit);
    state.upNode = HandlerNode<PointerUpHandler>(hit);
    state.clickNode = HandlerNode<PointerClickHandler>(hit);
    state.dragNode = HandlerNode<DragHandler>(hit);
    pointers[q.id] = state;
    if (auto* h = HandlerOn<PointerDownHandler>(state.downNode))
        h->OnPointerDown(MakeEvent(q.id, q.position, state));
}

void HandleMove(const Queued& q) {
    auto it = pointers.find(q.id);
    if (it == pointers.end()) return;
    PointerState& state = it->second;
    if (!state.dragging) {
        const Vector2 moved = q.position - state.pressPosition;
        // lastPosition stays at the press until a drag begins, so the first drag event covers the
        // whole way. With a threshold of 20, a press at x 100 moved to 110 does nothing; moved on
        // to 125 it begins the drag and reports a delta of 25. Without a drag handler the press
        // never becomes a drag and can still click.
        if (moved.Length() < EventSystem::DragThreshold() || !state.dragNode) {
            return;
        }
        state.dragging = true;
        if (auto* h = HandlerOn<DragHandler>(state.dragNode))
            h->OnBeginDrag(MakeEvent(q.id, q.position, state));
    }
    // Built before lastPosition changes, or every delta would be zero.
    const PointerEvent e = MakeEvent(q.id, q.position, state);
    state.lastPosition = q.position;
    if (auto* h = HandlerOn<DragHandler>(state.dragNode)) h->OnDrag(e);
}

void HandleUp(const Queued& q) {
    auto it = pointers.find(q.id);
    if (it == pointers.end()) return;
    // Copied and erased before any handler runs, so handlers see the pointer as already up and the
    // state stays valid whatever they do to the map.
    const PointerState state = it->second;
    pointers.erase(it);
    const PointerEvent e = MakeEvent(q.id, q.position, state);
    if (auto* h = HandlerOn<PointerUpHandler>(state.upNode)) h->OnPointerUp(e);
    if (state.dragging) {
        if (auto* h = HandlerOn<DragHandler>(state.dragNode)) h->OnEndDrag(e);
        return;
    }
    Node* hit = HitNode(q.position);
    const NodeRef clickNow = HandlerNode<PointerClickHandler>(hit);
    // A click needs the release to lead to the same click handler as the press. Pressing a
    // button's text and releasing on its image still clicks, as both lead up to the button;
    // releasing on another button does not.
    if (clickNow.Get() && clickNow == state.clickNode) {
        if (auto* h = HandlerOn<PointerClickHandler>(clickNow)) h->OnPointerClick(e);
    }
}

// Parents come before their children, and an inactive or destroyed node leaves out its whole
// subtree. The list is complete before the first handler is called, so handlers may change the
// tree without upsetting the walk.
void CollectKeyHandlers(Node* node, std::vector<std::pair<NodeRef, KeyHandler*>>& out) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return;
    for (const auto& c : node->Components()) {
        if (auto* h = dynamic_cast<KeyHandler*>(c.get()); h && c->enabled) out.emplace_back(node->Ref(), h);
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectKeyHandlers(node->Child(i), out);
}

// keyTaken is cleared for each key before the handlers run, so a mark left by one key cannot
// silence the next. lastKey keeps its value until another key comes here or Reset is called; keys
// that a focused field receives do not touch either.
void HandleKey(const std::string& name) {
    lastKey = name;
    keyTaken = false;
    std::vector<std::pair<NodeRef, KeyHandler*>> handlers;
    CollectKeyHandlers(Scenes::CurrentRoot(), handlers);
    CollectKeyHandlers(Scenes::KeptRoot(), handlers);
    // A handler may destroy others (a back key closing a popup): skip the ones gone.
    for (auto& [ref, handler] : handlers) {
        if (ref.Get() && !ref.Get()->IsDestroyed()) handler->OnKey(name);
    }
}

}  // namespace

void EventSystem::Install() {
    Node* kept = Scenes::KeptRoot();
    Node* existing = kept->FindChild("EventSystem");
    // Both the node and its pump must be there to count as installed, which makes repeated calls
    // harmless.
    if (existing && existing->GetComponent<InputPump>()) return;
    Node* node = kept->CreateChild("EventSystem");
    node->AddComponent<InputPump>();
    node->AddComponent<UiFocus>();
    // First among the kept nodes, so input reaches the UI before anything else updates.
    node->SetAsFirstSibling();
}

void EventSystem::PointerDown(int id, Vector2 screen) { queue.push_back({Kind::Down, id, screen, {}, {}}); }
void EventSystem::PointerMove(int id, Vector2 screen) {
    // A move without a press is dropped. The queue is searched as well as pointers because a press
    // and its first moves can arrive within one frame, before the press has been handed out.
    if (pointers.count(id) ||
        std::any_of(queue.begin(), queue.end(), [&](const Queued& q) { return q.id == id; })) {
        queue.push_back({Kind::Move, id, screen, {}, {}});
    }
}
void EventSystem::PointerUp(int id, Vector2 screen) { queue.push_back({Kind::Up, id, screen, {}, {}}); }
void EventSystem::PointerHover(Vector2 screen) {
    // Only the latest position of a run of moves matters.
    if (!queue.empty() && queue.back().kind == Kind::Hover) {
        // Only a hover at the very end of the queue is overwritten. With a press queued after it,
        // a new entry is added, so the order of hover and press is kept.
        queue.back().position = screen;
        return;
    }
    queue.push_back({Kind::Hover, -1, screen, {}, {}});
}
void EventSystem::PointerLeave() { queue.push_back({Kind::Leave, -1, {}, {}, {}}); }
void EventSystem::Key(const std::string& name) { queue.push_back({Kind::Key, 0, {}, {}, name}); }
void EventSystem::TextInput(const std::string& utf8) { queue.push_back({Kind::Text, 0, {}, {}, utf8}); }
void EventSystem::Scroll(Vector2 screen, Vector2 amount) {
    queue.push_back({Kind::Scroll, 0, screen, amount, {}});
}

bool EventSystem::HasPending() { return !queue.empty(); }

void EventSystem::DispatchPending() {
    // Events queued by the handlers themselves wait for the next frame.
    std::deque<Queued> batch;
    batch.swap(queue);
    for (const Queued& q : batch) {
        switch (q.kind) {
            case Kind::Down:
                HandleDown(q);
                break;
            case Kind::Move:
                HandleMove(q);
                break;
            case Kind::Up:
                HandleUp(q);
                break;
            case Kind::Key:
                if (InputField* field = FocusedField()) {
                    // "Shift+" is six characters, so "Shift+Backspace" reaches the field as
                    // "Backspace", while "Ctrl+Z" arrives whole and matches none of the field's
                    // keys.
                    field->OnKey(q.text.starts_with("Shift+") ? q.text.substr(6) : q.text);
                } else {
                    HandleKey(q.text);
                }
                break;
            case Kind::Text:
                if (InputField* field = FocusedField()) field->OnText(q.text);
                break;
            case Kind::Scroll:
                if (auto* view = FindHandler<ScrollHandler>(HitNode(q.position))) view->OnScroll(q.amount);
                break;
            case Kind::Hover:
                HandleHover(q);
                break;
            case Kind::Leave:
                // Leaving carries no position of its own, so the last hover position is used and
                // the exit event has a delta of zero.
                EndHover(hoverPosition);
                break;
        }
    }
    // A mouse passing over draws nothing by itself: what it lifts or lights asks for its frames.
    if (std::any_of(batch.begin(), batch.end(), [](const Queued& q) { return q.kind != Kind::Hover; }))
        Runtime::RequestRedraw();
}

void EventSystem::Reset() {
    UiFocus::Clear();
    queue.clear();
    pointers.clear();
    // Set directly instead of through Focus, so the field gets no OnFocusChanged and its onEndEdit
    // is not called from here.
    focused = nullptr;
    focusedNode = NodeRef();
    lastKey.clear();
    keyTaken = false;
    hoverNode = NodeRef();
    hoverPosition = {0, 0};
}

float EventSystem::DragThreshold() { return std::max(6.0f, 20.0f * Canvas::ScaleFactor()); }

InputField* EventSystem::Focused() { return FocusedField(); }

void EventSystem::Focus(InputField* field) {
    InputField* previous = FocusedField();
    if (previous == field) return;
    // The new focus is stored before either field is told, so a listener that asks for Focused
    // gets the new field. The old field ends its edit before the new one begins.
    focused = field;
    focusedNode = field ? field->GetNode()->Ref() : NodeRef();
    if (previous) previous->OnFocusChanged(false);
    if (field) field->OnFocusChanged(true);
    // Text input belongs to SDL's video part, so without it only the focus itself changes.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (field) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

std::string EventSystem::LastKey() { return lastKey; }

void EventSystem::TakeKey() { keyTaken = true; }
bool EventSystem::KeyTaken() { return keyTaken; }

}  // namespace engine
