#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FocusMove.h"
#include "engine/Math.h"
#include "engine/ui/KeyHandler.h"

namespace engine {

class Button;
class Node;

// The keyboard (and controller) focus of the UI, on the kept root beside the event pump.
//
// The focusable buttons are the ones a tap could press right now: visible, pressable, their
// middle (or, when a badge or picture lies over it, a point well inside each edge) on screen and
// not covered (a popup's backdrop covers everything behind the popup), and not screen-sized
// (the backdrop itself). Tab and Shift+Tab walk them in reading order
// (rows top to bottom, a row being the buttons whose centres lie within half a button's
// height of its first, left to right within a row), wrapping round; the arrows move to the
// nearest one in that direction (NearestInDirection over the buttons' centres, no wrap);
// Return, Keypad Enter and Space press the focused one through Button::Click, as a tap would.
// A text field that can be typed in is a stop too: Return there starts typing (the field then
// has the keys until Return or Escape ends the edit).
// The first Tab or arrow with nothing focused takes the first button in reading order.
//
// A gold ring (a child "FocusRing" of the button, so it moves and scales with it) shows the
// focus. A tap anywhere, or the button becoming unreachable, clears it. Scene handlers hear
// keys first: one that takes a key (EventSystem::TakeKey) keeps it from the focus.
class UiFocus : public Component, public KeyHandler {
  public:
    // Margin of the ring outside the button, canvas units.
    static constexpr float RING_MARGIN = 14;

    // The focused node: a button's, or a text field's; null for none.
    static Node* Current();
    // Focuses the node (null clears) and puts the ring on it.
    static void Focus(Node* node);
    static void Clear();
    // Every focusable node in reading order (after a layout).
    static std::vector<Node*> Reachable();
    // Where an arrow would move the focus now; null when it would stay.
    static Node* Neighbour(FocusDirection direction);
    // Whether a tap at the node's centre would reach it now.
    static bool IsReachable(const Node* node);
    // Focuses the reachable button nearest the screen point (a pager that turned its page puts
    // the focus back on the new page); false when none is reachable.
    static bool FocusNearest(Vector2 screen);
    // Checks the screen as it is: every button a finger could press now is a stop of the Tab
    // walk, and the ring of each stop shows inside the window. The first problem in words, or
    // nothing. The focus goes back where it was (its ring fades in anew).
    static std::string KeyboardReachProblem();
    // Where the focused button's middle is on screen, or nothing without a focus.
    static std::optional<Vector2> CurrentPosition();

    void Update() override;
    void OnKey(const std::string& name) override;
};

}  // namespace engine
