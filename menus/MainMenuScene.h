#pragma once

class PlayerProgress;

namespace engine {
class Node;
}

// The main menu "MainMenu": its background, top bar and buttons, and its dialogs (each builds
// its own card).
class MainMenuScene {
  public:
    static void Build(engine::Node* root, PlayerProgress& playerProgress);
};
