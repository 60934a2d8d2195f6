#pragma once

#include <cstdint>
#include <map>

#include "board/RTLayer.h"
#include "board_view/TileSprites.h"
#include "engine/Component.h"
#include "engine/Node.h"

class RTTileDataSource;

// One layer of the board on screen: makes the layer's tile objects from the template and
// keeps a table from cells to tile views.
//
// The board model changes first (RTBoardInPlay); the view then follows. RemoveOneTile and
// AddNewTileDataSource therefore touch the layer's lists only where the model has not done it
// already, and always keep the cell table in step.
class RTLayerDataSource : public engine::Component {
  public:
    // The tile object template: a node with an RTTileDataSource and its sprites.
    engine::Template tileClone;
    // Cell -> view. Tiles made from the layer sit under their top-left cell only; tiles put
    // back later under all four cells. Lookups always use the top-left cell.
    std::map<int32_t, RTTileDataSource*> dicTiles;
    // The layer shown, or null while idle.
    RTLayer* rtLayer = nullptr;

    // The new view, or null when the tile's top-left cell already has one.
    RTTileDataSource* SpawTile(const RTTilePtr& tile);
    // Views for every tile of the layer, in arrayTiles order, with their pictures. Answers
    // how many had no picture.
    int SpawAllTile(const TileSprites& sprites);
    int ApplyNewTileSet(const TileSprites& sprites);
    // The view of this layer's tile covering the cell, or null.
    RTTileDataSource* SearchTileDataSource(int32_t cellIndex) const;
    // The view under the tile's top-left cell, or null.
    RTTileDataSource* ViewAt(int32_t cellIndex) const;

    void RemoveOneTile(const RTTilePtr& tile);
    void RemoveOneTile(RTTileDataSource* view);
    void AddNewTileDataSource(RTTileDataSource* view);
    // Destroys the tile objects still in this layer, empties the layer's lists and goes idle.
    void Clean();
};
