#pragma once

#include <cstdint>
#include <vector>

#include "board/CellLayer.h"
#include "board/RTTileData.h"
#include "board/Vector3F.h"

// One layer in play. Copying would share the tile records with the original, which is
// never what a caller wants: Clone makes the deep copy.
struct RTLayer {
    int32_t layerIndex = 0;
    std::vector<RTTilePtr> arrayTiles;
    // Cells covered by arrayTiles, four per tile; ascending at first, undone tiles append.
    std::vector<int32_t> arrayIndexes;

    RTLayer() = default;
    RTLayer(const RTLayer&) = delete;
    RTLayer& operator=(const RTLayer&) = delete;
    RTLayer(RTLayer&&) = default;
    RTLayer& operator=(RTLayer&&) = default;

    static RTLayer CreateLayer(const CellLayer& layer);

    static Vector3F GetTilePosition(const RTTileData& tile);

    bool ContainTile(const RTTileData& tile) const;
    bool ContainTile(const std::array<int32_t, 4>& cells) const;
    // The tiles covering any of the cells, in arrayTiles order; four at most can.
    std::vector<RTTilePtr> SearchTile(const std::array<int32_t, 4>& cells) const;
    // The tile with that top-left cell, or null.
    RTTilePtr TileAtCell(int32_t cellIndex) const;

    // After removeTile left aboveLayer: frees the tiles it uncovered here and answers them,
    // so that whoever keeps a list of free tiles can add them.
    std::vector<RTTilePtr> UnlockTiles(const RTLayer& aboveLayer, const RTTileData& removeTile);
    // After aboveTile came back to the layer above: locks the tiles it covers here and answers
    // those that were free until now.
    std::vector<RTTilePtr> LockTileBelow(const RTTileData& aboveTile);

    RTLayer Clone() const;
};

TESSERA_JSON_RECORD(RTLayer, layerIndex, arrayTiles, arrayIndexes)
