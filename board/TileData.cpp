/*
 * Works out everything about a tile from its one stored cell index: the four cells it covers, its
 * column and row, its corner and its rectangle. Nothing is cached, so Shift only has to rewrite
 * the index.
 */
#include "board/TileData.h"

#include <algorithm>

#include "board/CellUtil.h"

TileData TileData::CreateTile(int32_t row, int32_t column) {
    return TileData{MapDimension::GetCellIndex(row, column), false};
}

std::array<int32_t, 4> TileData::GetCellIndex() const {
    constexpr int32_t g = MapDimension::GridSize;
    return {cellIndex, cellIndex + 1, cellIndex + g, cellIndex + g + 1};
}

bool TileData::ContainIndex(int32_t index) const {
    auto cells = GetCellIndex();
    return std::find(cells.begin(), cells.end(), index) != cells.end();
}

Vector2I TileData::GetTilePosition() const {
    return Vector2I{CellUtil::ColumnOf(cellIndex), CellUtil::RowOf(cellIndex)};
}

Vector2F TileData::GetBasePosition() const {
    Vector2I p = GetTilePosition();
    // CellCorner is given the row first, while the position keeps the column in x, hence y before
    // x.
    return CellUtil::CellCorner(p.y, p.x);
}

RectF TileData::GetRect() const {
    Vector2F base = GetBasePosition();
    return RectF{base.x, base.y, MapDimension::DoubleCellSize, MapDimension::DoubleCellSize};
}

void TileData::Shift(int32_t offsetColumn, int32_t offsetRow) {
    Vector2I p = GetTilePosition();
    cellIndex = MapDimension::GetCellIndex(p.y + offsetRow, p.x + offsetColumn);
}
