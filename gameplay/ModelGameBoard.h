#pragma once

#include <memory>

#include "board/RTBoardInPlay.h"
#include "gameplay/GameBoard.h"

// The board without pictures: every move happens on the model at once and reports done on the
// next frame. Tests drive the game controller on it, and a build without the board views plays
// on it.
class ModelGameBoard : public GameBoard {
  public:
    // root and bagged are the scene's nodes; the board never draws on them.
    ModelGameBoard(engine::Node* root, engine::Node* bagged) : root_(root), bagged_(bagged) {}

    engine::Node* Root() override { return root_; }
    engine::Node* Bagged() override { return bagged_; }
    void Clean() override;
    void LoadTileMap(GameOnProgress& record) override;
    void ApplyNewTileSet() override {}
    RTTileMap* Map() override;
    uint64_t Generation() const override { return generation_; }
    RTTileMove OnUserClickOnTile(const RTTilePtr& tile) override;
    void UndoOneTile(std::function<void(bool)> done) override;
    std::vector<RTTilePtr> HintAvailable() override;
    void ClickTiles(std::vector<RTTilePtr> tiles, Done done) override;
    void ShuffleTiles(Done done) override;

  private:
    void NextFrame(std::function<void()> action);

    engine::Node* root_;
    engine::Node* bagged_;
    GameOnProgress* record_ = nullptr;
    std::unique_ptr<RTBoardInPlay> play_;
    uint64_t generation_ = 0;
};
