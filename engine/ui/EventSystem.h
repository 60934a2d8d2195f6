#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

class InputField;
class Node;

// Pointer and keyboard input for the UI. Events are queued as they come (from SDL
// or a script) and handed out at the start of the next frame by a component on the
// kept root, so handlers run inside the frame like any other game code: a scene
// change or a destroy they ask for waits for the end of the frame.
class EventSystem {
  public:
    // Adds the dispatching node to the kept root when it is not there (again after Scenes::Reset).
    static void Install();

    static void PointerDown(int pointerId, Vector2 screen);
    static void PointerMove(int pointerId, Vector2 screen);
    static void PointerUp(int pointerId, Vector2 screen);
    // A mouse moving with no button held (a real mouse: touches never hover), and the mouse
    // leaving the window. Hover handlers hear it (PointerHoverHandler).
    static void PointerHover(Vector2 screen);
    static void PointerLeave();
    // A key by SDL name ("Return", "Backspace", "Escape", "A"), with "Ctrl+", "Alt+" and
    // "Shift+" in front while those are held ("Ctrl+Z", "Shift+Tab"): to the focused text
    // field (without "Shift+"), or else to every KeyHandler.
    static void Key(const std::string& name);
    static void TextInput(const std::string& utf8);
    // Scroll wheel or touchpad, in screen pixels.
    static void Scroll(Vector2 screen, Vector2 amount);

    // True while events wait for the next frame.
    static bool HasPending();
    // Hands out the queued events (the dispatcher calls it once per frame).
    static void DispatchPending();
    // Drops queued events and every pointer's state (tests, scene resets).
    static void Reset();

    // Pixels a pointer must move before a press becomes a drag.
    static float DragThreshold();

    static InputField* Focused();
    static void Focus(InputField* field);
    // The key last received that no focused field took (Escape for back).
    static std::string LastKey();
    // Key handlers hear every key in tree order (the current scene, then the kept root). One
    // that acts on a key marks it taken, and the handlers after it that would do something
    // else with the same key (the popups' back key, the keyboard focus) leave it alone.
    static void TakeKey();
    static bool KeyTaken();
};

}  // namespace engine
