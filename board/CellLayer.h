#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/TileData.h"
#include "board/Vector2I.h"
#include "board/Vector3F.h"

// One stored layer of a level map.
struct CellLayer {
    // Every cell covered by the layer's tiles, four per tile, ascending, no duplicates.
    std::vector<int32_t> arrayCellIndex;
    std::vector<TileData> arrayTile;
    int32_t layerIndex = 0;

    CellLayer() = default;
    explicit CellLayer(int32_t index) : layerIndex(index) {}

    // The tile covering the cell, or null.
    const TileData* GetTileAtIndex(int32_t cellIndex) const;
    TileData* GetTileAtIndex(int32_t cellIndex);
    const TileData* GetTileAtIndex(Vector2I v) const { return GetTileAtIndex(v.CellIndex()); }

    // Reserves the four cells for a tile at (row, column) and returns it; the caller adds it to
    // arrayTile. None when the tile would leave the grid or overlap a reserved cell.
    std::optional<TileData> NewTile(int32_t row, int32_t column);
    std::optional<TileData> NewTile(Vector2I v) { return NewTile(v.y, v.x); }

    static Vector3F GetTilePosition(const TileData& tile);

    void RemoveTile(int32_t row, int32_t column);
    void RemoveTile(Vector2I v) { RemoveTile(v.y, v.x); }

    bool AllowShift(int32_t columnOffset, int32_t rowOffset) const;
    CellLayer& Shift(int32_t columnOffset, int32_t rowOffset);
};

TESSERA_JSON_RECORD(CellLayer, arrayCellIndex, arrayTile, layerIndex)
