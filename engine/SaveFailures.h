#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Saves of the player's files that did not go through: a read-only or full data folder, a
// folder where a file belongs. The player hears of it once per scene, not once per file: a win
// writes four files, and in a read-only folder every one of them fails. Nor twice within
// QUIET_SECONDS: the start-up and the menu after it both save, moments apart. Main thread only.
class SaveFailures {
  public:
    using Listener = std::function<void()>;

    static constexpr double QUIET_SECONDS = 10;

    // A save failed; the writer has already logged which file and why.
    static void Report();
    // Who tells the player (the run's popup layer). A failure reported before anyone listened
    // (at start-up) is told at once. An empty listener stops listening.
    static void SetListener(Listener listener);
    // A scene took over: the next failure is news again.
    static void NewScene();

    // Failures since the start of the run, and how many times the player was told.
    static int32_t Reported();
    static int32_t Told();
    // Everything forgotten, no listener (tests).
    static void Reset();
};

}  // namespace engine
