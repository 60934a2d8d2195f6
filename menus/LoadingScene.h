#pragma once

class PlayerProgress;

namespace engine {
class Node;
}

// The start-up scene: "LoadingScene".
class LoadingScene {
  public:
    static void Build(engine::Node* root, PlayerProgress& playerProgress);
};
