#pragma once

#include "board/RTTileData.h"

// The two tile orderings of the hint: by layer then cell (the order the searches scan from
// the end of), and by column then row (the order a plan's tiles are picked in, left first).
struct RTTileOrder {
    static bool LayerThenCell(const RTTileData& a, const RTTileData& b) {
        return a.layerIndex != b.layerIndex ? a.layerIndex < b.layerIndex : a.cellIndex < b.cellIndex;
    }
    static bool ColumnThenRow(const RTTileData& a, const RTTileData& b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    }
};
