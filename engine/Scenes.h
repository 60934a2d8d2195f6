#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AsyncLoad.h"

namespace engine {

class Node;

// Scenes by name. A scene is a tree built by its builder under a fresh root; one
// scene is current at a time. Beside it, the kept root holds what survives scene
// changes (the services, the global popup layer). Updates walk the kept root
// first, then the current scene.
class Scenes {
  public:
    using Builder = std::function<void(Node* root)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Replaces the current scene. Called during a frame, the switch happens at the
    // end of that frame so the caller finishes its step; outside a frame, at once.
    // False, with a log line, for an unknown name.
    static bool Load(const std::string& name);
    // Loads in the background (see AsyncLoad); nullptr, with a log line, for an unknown name.
    static std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name);

    // Never null: before any load, an empty scene with no name.
    static Node* CurrentRoot();
    static const std::string& CurrentName();
    static Node* KeptRoot();
    // Moves the node under the kept root, keeping its world position.
    static void Keep(Node* node);

    // True while a background load waits for its frame or its activation.
    static bool LoadPending();
    // Builds and activates loads (the runtime calls it at the start of a frame).
    static void Update();
    // Carries out a Load() requested during the frame (the runtime calls it at the end).
    static void FinishFrame();

    // Drops every scene, the kept root and the registry (tests).
    static void Reset();
};

}  // namespace engine
