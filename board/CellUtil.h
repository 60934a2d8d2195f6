#pragma once

#include <cmath>

#include "board/MapDimension.h"
#include "board/Vector2F.h"
#include "board/Vector2I.h"

class CellUtil {
  public:
    // Points outside the grid give columns or rows outside 0..27: callers that accept taps
    // test the range themselves, which keeps a tap beside the board from snapping onto it.
    static Vector2I WorldPointToCellIndex(Vector2F point) {
        return Vector2I{
            static_cast<int32_t>(std::floor((MapDimension::HalfSize + point.x) / MapDimension::CellSize)),
            static_cast<int32_t>(std::floor((MapDimension::HalfSize - point.y) / MapDimension::CellSize))};
    }

    // World point of the top-left corner of a cell.
    static Vector2F CellCorner(int row, int column) {
        return Vector2F{MapDimension::CellSize * static_cast<float>(column) - MapDimension::HalfSize,
                        MapDimension::HalfSize - MapDimension::CellSize * static_cast<float>(row)};
    }

    // World centre of the tile whose top-left cell is (row, column).
    static Vector2F TileCentre(int row, int column) {
        Vector2F corner = CellCorner(row, column);
        return Vector2F{corner.x + MapDimension::CellSize, corner.y - MapDimension::CellSize};
    }

    // Row and column of a cell index; cells are never negative on a valid board.
    static int RowOf(int cellIndex) { return cellIndex / MapDimension::GridSize; }
    static int ColumnOf(int cellIndex) { return cellIndex % MapDimension::GridSize; }
};
