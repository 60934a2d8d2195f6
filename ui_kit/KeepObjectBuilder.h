#pragma once

class PlayerProgress;

namespace engine {
class Node;
}

// Builds the kept object of the run (KeepObject) with every service on it: the theme's
// pictures, sound, advertising, the device services and the global popup layer, each handed the
// run's progress. One call, from the start-up scene's builder, or from the executable before a
// scene started on its own.
class KeepObjectBuilder {
  public:
    struct Options {
        // GlobalPopupController's loading screen up from the first frame, until the first menu
        // closes it (off where the start-up scene draws its own).
        bool loadingScreen = false;
    };

    // The kept object; when the run has one already, that one, and nothing is built.
    static engine::Node* Create(PlayerProgress& playerProgress, const Options& options);
    static engine::Node* Create(PlayerProgress& playerProgress) { return Create(playerProgress, Options{}); }
};
