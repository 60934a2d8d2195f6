/*
 * Declares the entry point that builds the level selection under a given node.
 */
#pragma once

class PlayerProgress;

namespace engine {
class Node;
}

// The level selection "ChapterLevel".
class ChapterLevelScene {
  public:
    static constexpr int LEVELS_PER_PAGE = 20;
    static void Build(engine::Node* root, PlayerProgress& playerProgress);
};
