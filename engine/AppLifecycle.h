#pragma once

#include <functional>

namespace engine {

// Whether the application is in front of the player. The window loop reports a window
// minimised or left for another one (and a phone's trip to the background) as a pause,
// and its return as the end of it; listeners hear each change once.
class AppLifecycle {
  public:
    using Listener = std::function<void(bool paused)>;

    // Returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // The window loop (and tests) report here; nothing happens when the state stays the same.
    static void SetPaused(bool paused);
    static bool Paused();
    // Drops every listener and the state (tests).
    static void Reset();
};

}  // namespace engine
