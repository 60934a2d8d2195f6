#pragma once

#include <string>

union SDL_Event;

namespace engine {

// Game controllers, opened as they are plugged in. Their buttons become the keys the game
// already answers, so a controller works wherever the keyboard does:
//
//   d-pad and left stick   Up, Down, Left, Right      A        Return
//   B and Start            Escape                     X        Tab (the next button)
//   left shoulder          U (undo)                   right shoulder   H (hint)
//   right trigger          S (shuffle)
//
// Only the windowed game listens: a headless run has no devices to read.
class Controllers {
  public:
    // Starts SDL's controller support and opens what is connected; false when SDL refuses.
    static bool Open();
    static void Close();
    // The key an event of a controller stands for (opening and closing devices on the way),
    // empty when it stands for none.
    static std::string KeyOf(const SDL_Event& event);
    // The key a controller button stands for (SDL_GameControllerButton), empty for none.
    static std::string KeyOfButton(int button);
    // A stick or trigger (SDL_GameControllerAxis) moving to value, with *state where it was
    // (-1, 0, 1): the key once it passes halfway, nothing more until it comes back near the
    // middle, so a resting hand sends one key and not a stream.
    static std::string AxisStep(int* state, int axis, int value);
};

}  // namespace engine
