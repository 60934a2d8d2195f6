#pragma once

#include <functional>
#include <memory>

#include "gameplay/GameBoard.h"

class PlayerProgress;

namespace engine {
class Node;
}

// The game scene "GameScene": the board, the tray, the boosters and every dialog of a level.
// It plays the progress's selected level; opened on its own it picks the player's furthest one.
class GameScene {
  public:
    static void Build(engine::Node* root, PlayerProgress& playerProgress);

    // Makes the board on screen under the scene's board root and tray node; without one the
    // scene plays on the board model alone.
    using BoardFactory = std::function<std::unique_ptr<GameBoard>(engine::Node* root, engine::Node* bagged)>;
    static BoardFactory boardFactory;

    // The scene's command-line options (--world W --level L, --dev) and its script verb
    // (tap-tile LAYER CELL), with the start-up check that the level asked for can be played in
    // the run's progress. Call once before the command line is read.
    static void RegisterRunOptions(PlayerProgress& playerProgress);
};
