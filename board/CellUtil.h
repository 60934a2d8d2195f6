#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "board/MapDimension.h"
#include "board/Vector2F.h"
#include "board/Vector2I.h"

class CellUtil {
  public:
    // Points outside the grid give columns or rows outside 0..27: callers that accept taps
    // test the range themselves, which keeps a tap beside the board from snapping onto it.
    static Vector2I WorldPointToCellIndex(Vector2F point) {
        return Vector2I{CellOf(MapDimension::HalfSize + point.x), CellOf(MapDimension::HalfSize - point.y)};
    }

    // The cell index under a point, or none for a point off the grid: a tap beside the board
    // never snaps onto it, and a column never wraps into the next row. Every point-to-cell
    // question of the game goes through here.
    static std::optional<int32_t> CellAtPoint(Vector2F point) {
        const Vector2I cell = WorldPointToCellIndex(point);
        if (cell.x < 0 || cell.y < 0 || cell.x >= MapDimension::GridSize || cell.y >= MapDimension::GridSize)
            return std::nullopt;
        return MapDimension::GetCellIndex(cell.y, cell.x);
    }

    // World centre of one cell.
    static Vector2F CellCentre(int32_t cellIndex) {
        const Vector2F corner = CellCorner(RowOf(cellIndex), ColumnOf(cellIndex));
        return Vector2F{corner.x + MapDimension::CellSize * 0.5f, corner.y - MapDimension::CellSize * 0.5f};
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

    // The cell along one axis of a distance from the grid's edge. Far off the grid (or not a
    // number) every answer off it is as good as another, and the cast to an integer must stay
    // defined: one cell beyond either edge stands for all of them.
    static int32_t CellOf(float fromEdge) {
        float cell = std::floor(fromEdge / MapDimension::CellSize);
        if (!(cell >= -1.0f)) return -1;
        if (cell > static_cast<float>(MapDimension::GridSize)) return MapDimension::GridSize;
        return static_cast<int32_t>(cell);
    }

    // Row and column of a cell index; cells are never negative on a valid board.
    static int RowOf(int cellIndex) { return cellIndex / MapDimension::GridSize; }
    static int ColumnOf(int cellIndex) { return cellIndex % MapDimension::GridSize; }
};
