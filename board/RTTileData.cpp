/*
 * Turns a stored tile into a play record and works out the cells it covers.
 */
#include "board/RTTileData.h"

#include "board/CellUtil.h"

std::shared_ptr<RTTileData> RTTileData::CreateTileData(const TileData& tile) {
    auto t = std::make_shared<RTTileData>();
    t->row = CellUtil::RowOf(tile.cellIndex);
    t->column = CellUtil::ColumnOf(tile.cellIndex);
    t->cellIndex = tile.cellIndex;
    return t;
}

std::array<int32_t, 4> RTTileData::GetCellIndex() const {
    constexpr int32_t g = MapDimension::GridSize;
    // Row by row: cell 30 gives 30, 31, 58 and 59.
    return {cellIndex, cellIndex + 1, cellIndex + g, cellIndex + g + 1};
}
