#pragma once

namespace engine {
class Node;
}

// A showcase of the engine with the game's art: a stacked board, the tray, the
// boosters and a popup. It is where engine changes are looked at first.
class SandboxScene {
  public:
    static constexpr const char* NAME = "Sandbox";
    static void Build(engine::Node* root);
};
