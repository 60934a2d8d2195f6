/*
 * Edits and queries one layer while keeping arrayCellIndex, the sorted list of covered cells, in
 * step with arrayTile. Lookups and placement test the cell list first, and removal and shifting
 * update both lists. NewTile is the exception: it reserves the cells but leaves adding the tile to
 * its caller.
 */
#include "board/CellLayer.h"

#include <algorithm>

#include "board/CellUtil.h"

namespace {
bool Covers(const std::vector<int32_t>& cells, int32_t cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
}  // namespace

const TileData* CellLayer::GetTileAtIndex(int32_t cellIndex) const {
    if (!Covers(arrayCellIndex, cellIndex)) return nullptr;
    for (const auto& tile : arrayTile) {
        if (tile.ContainIndex(cellIndex)) return &tile;
    }
    return nullptr;
}

TileData* CellLayer::GetTileAtIndex(int32_t cellIndex) {
    // Casting const away is allowed because this overload runs on a non-const layer.
    return const_cast<TileData*>(static_cast<const CellLayer*>(this)->GetTileAtIndex(cellIndex));
}

std::optional<TileData> CellLayer::NewTile(int32_t row, int32_t column) {
    // A tile spans two cells each way, so a corner at GridSize - 2 is the last that fits.
    constexpr int32_t last = MapDimension::GridSize - 1;
    if (row < 0 || column < 0 || row >= last || column >= last) return std::nullopt;
    TileData tile = TileData::CreateTile(row, column);
    auto cells = tile.GetCellIndex();
    // All four cells are checked before any is reserved, so a refusal leaves the layer unchanged.
    for (int32_t cell : cells) {
        if (Covers(arrayCellIndex, cell)) return std::nullopt;
    }
    arrayCellIndex.insert(arrayCellIndex.end(), cells.begin(), cells.end());
    std::sort(arrayCellIndex.begin(), arrayCellIndex.end());
    return tile;
}

Vector3F CellLayer::GetTilePosition(const TileData& tile) {
    Vector2I p = tile.GetTilePosition();
    Vector2F centre = CellUtil::TileCentre(p.y, p.x);
    return Vector3F{centre.x, centre.y, 0.0f};
}

// Any cell of the tile will do, not just its corner. An uncovered cell changes nothing.
void CellLayer::RemoveTile(int32_t row, int32_t column) {
    const TileData* found = GetTileAtIndex(MapDimension::GetCellIndex(row, column));
    if (found == nullptr) return;
    for (int32_t cell : found->GetCellIndex()) {
        auto it = std::find(arrayCellIndex.begin(), arrayCellIndex.end(), cell);
        if (it != arrayCellIndex.end()) arrayCellIndex.erase(it);
    }
    // This comes last because found points into arrayTile and the erase invalidates it.
    arrayTile.erase(arrayTile.begin() + (found - arrayTile.data()));
}

// True for a layer with no tiles.
bool CellLayer::AllowShift(int32_t columnOffset, int32_t rowOffset) const {
    constexpr int32_t g = MapDimension::GridSize;
    return std::all_of(arrayTile.begin(), arrayTile.end(), [&](const TileData& tile) {
        Vector2I p = tile.GetTilePosition();
        int32_t column = p.x + columnOffset;
        int32_t row = p.y + rowOffset;
        return column >= 0 && column + 1 < g && row >= 0 && row + 1 < g;
    });
}

CellLayer& CellLayer::Shift(int32_t columnOffset, int32_t rowOffset) {
    // All or nothing: one tile that would leave the grid keeps the whole layer in place.
    if (!AllowShift(columnOffset, rowOffset)) return *this;
    // Every tile moves, so the cell list is rebuilt from the new positions.
    arrayCellIndex.clear();
    for (auto& tile : arrayTile) {
        tile.Shift(columnOffset, rowOffset);
        auto cells = tile.GetCellIndex();
        arrayCellIndex.insert(arrayCellIndex.end(), cells.begin(), cells.end());
    }
    std::sort(arrayCellIndex.begin(), arrayCellIndex.end());
    return *this;
}
