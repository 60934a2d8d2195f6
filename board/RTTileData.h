#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "board/TileData.h"

// One tile in play. The same record is held by its layer, by both tray lists and by its
// view, so a change of locked or textureKey made through one of them is seen by all.
struct RTTileData {
    // Index into the active tile set's pictures; -1 until dealt.
    int32_t textureKey = -1;
    // Kept while the tile sits in the tray so that undo knows where it goes back.
    int32_t layerIndex = -1;
    int32_t row = 0;
    int32_t column = 0;
    int32_t cellIndex = 0;
    bool locked = false;

    // layerIndex is left at -1 for the caller; the stored lock flag is ignored.
    static std::shared_ptr<RTTileData> CreateTileData(const TileData& tile);

    std::array<int32_t, 4> GetCellIndex() const;
    std::shared_ptr<RTTileData> Clone() const { return std::make_shared<RTTileData>(*this); }

    // Copies of one tile on different boards are matched by this pair.
    bool SameTile(const RTTileData& other) const {
        return layerIndex == other.layerIndex && cellIndex == other.cellIndex;
    }
};

TESSERA_JSON_RECORD(RTTileData, textureKey, layerIndex, row, column, cellIndex, locked)

using RTTilePtr = std::shared_ptr<RTTileData>;
