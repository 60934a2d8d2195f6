/*
 * Declares the drawn form of the GameBoard interface, with overrides for loading a map, showing a
 * move with a landing callback or at once, and marking tiles. Create hands its caller sole
 * ownership, typed as the base class.
 */
#pragma once

#include "engine/NodeRef.h"
#include "gameplay/GameBoard.h"

class RTTileMapDataSource;

// The board on screen: the board views animate every move the game's session makes.
class ViewGameBoard : public GameBoard {
  public:
    explicit ViewGameBoard(RTTileMapDataSource* dataSource) : dataSource_(dataSource) {}

    // Builds the board views under the scene's board root.
    static std::unique_ptr<GameBoard> Create(engine::Node* root);

    engine::Node* Root() override;
    engine::Node* Bagged() override;
    void SetLayerScale(float scale) override;
    float LayerScale() const override;
    void Clean() override;
    void LoadTileMap(RTBoardInPlay& play) override;
    void ApplyNewTileSet() override;
    RTTileMap* Map() override;
    uint64_t Generation() const override;
    void Show(const RTTileMove& move, Done landed) override;
    void ShowAtOnce(const RTTileMove& move) override;
    void ShowNewPictures(const std::vector<RTTilePtr>& tiles) override;
    void SetOnMatchPop(Done onPop) override;
    void ShowHover(const RTTilePtr& tile) override;
    void ShowFocus(const RTTilePtr& tile) override;
    void ShowLossMarks(const RTTilePtr& lost, const RTTilePtr& winning) override;

    RTTileMapDataSource* DataSource() const { return dataSource_; }

  private:
    // Raw pointer taken from the constructor. The class declares no destructor to delete it, so
    // the source has to stay valid for as long as the board uses it.
    RTTileMapDataSource* dataSource_;
    engine::NodeRef hovered_;
    engine::NodeRef focused_;
    engine::NodeRef lossMarks_;
};
