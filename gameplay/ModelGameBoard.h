#pragma once

#include "gameplay/GameBoard.h"

// The board without pictures: every move is on the model already, so showing it is only
// waiting for the next frame. Tests drive the game controller on it, and a build without the
// board views plays on it.
class ModelGameBoard : public GameBoard {
  public:
    // root and bagged are the scene's nodes; the board never draws on them.
    ModelGameBoard(engine::Node* root, engine::Node* bagged) : root_(root), bagged_(bagged) {}

    engine::Node* Root() override { return root_; }
    engine::Node* Bagged() override { return bagged_; }
    void Clean() override;
    void LoadTileMap(RTBoardInPlay& play) override;
    void ApplyNewTileSet() override {}
    RTTileMap* Map() override;
    uint64_t Generation() const override { return generation_; }
    void Show(const RTTileMove& move, Done landed) override;
    void ShowAtOnce(const RTTileMove&) override {}
    void ShowNewPictures(const std::vector<RTTilePtr>&) override {}

  private:
    engine::Node* root_;
    engine::Node* bagged_;
    RTBoardInPlay* play_ = nullptr;
    uint64_t generation_ = 0;
};
