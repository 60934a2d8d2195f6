#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

// The one object of the run that carries the services: the theme's pictures, sound,
// advertising, the device services and the global popup layer. It lives on the kept
// root, so every scene finds the same services.
class KeepObject : public engine::Component {
  public:
    struct Options {
        // The start-up loading screen is up from the first frame (the start-up scene wants it;
        // a scene started on its own with --scene does not).
        bool loadingScreen = false;
    };

    static inline KeepObject* instance = nullptr;

    // Builds the kept object with every service on it, or returns the one already there.
    static engine::Node* Create(const Options& options);
    static engine::Node* Create() { return Create(Options{}); }

    void Awake() override;
    void OnDestroy() override;
};
