#pragma once

#include <array>
#include <cstdint>

#include "board/RectF.h"
#include "board/Vector2F.h"
#include "board/Vector2I.h"
#include "core/Json.h"

// One tile of a stored layer, named by its top-left cell; it covers a 2 x 2 block.
struct TileData {
    int32_t cellIndex = 0;
    // Stored maps always write false; the runtime board computes locks from the layers.
    bool locked = false;

    static TileData CreateTile(int32_t row, int32_t column);

    // Top-left, top-right, bottom-left, bottom-right.
    std::array<int32_t, 4> GetCellIndex() const;
    bool ContainIndex(int32_t index) const;
    Vector2I GetTilePosition() const;
    Vector2F GetBasePosition() const;
    RectF GetRect() const;
    // No range check: CellLayer::AllowShift guards the callers that need one.
    void Shift(int32_t offsetColumn, int32_t offsetRow);
};

TESSERA_JSON_RECORD(TileData, cellIndex, locked)
