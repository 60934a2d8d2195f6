/*
 * Builds one layer of tiles and answers which of them share cells with a given 2 x 2 block.
 * Locking and unlocking both walk the tiles under the block of the tile that moved above;
 * unlocking also asks the upper layer whether something else still covers them. Coverage is read
 * from arrayIndexes while searches walk arrayTiles, so whoever adds or removes a tile must update
 * both.
 */
#include "board/RTLayer.h"

#include <algorithm>

#include "board/CellUtil.h"

namespace {
bool Has(const std::vector<int32_t>& cells, int32_t cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
}  // namespace

RTLayer RTLayer::CreateLayer(const CellLayer& layer) {
    RTLayer out;
    out.layerIndex = layer.layerIndex;
    out.arrayIndexes = layer.arrayCellIndex;
    out.arrayTiles.reserve(layer.arrayTile.size());
    for (const auto& stored : layer.arrayTile) {
        auto tile = RTTileData::CreateTileData(stored);
        // CreateTileData leaves this at -1; undo and tile matching need the real layer.
        tile->layerIndex = layer.layerIndex;
        out.arrayTiles.push_back(std::move(tile));
    }
    return out;
}

Vector3F RTLayer::GetTilePosition(const RTTileData& tile) {
    Vector2F centre = CellUtil::TileCentre(tile.row, tile.column);
    return Vector3F{centre.x, centre.y, 0.0f};
}

bool RTLayer::ContainTile(const RTTileData& tile) const { return ContainTile(tile.GetCellIndex()); }

// One shared cell is enough: a tile that is half covered counts as covered.
bool RTLayer::ContainTile(const std::array<int32_t, 4>& cells) const {
    return std::any_of(cells.begin(), cells.end(), [&](int32_t cell) { return Has(arrayIndexes, cell); });
}

namespace {
// Visits the tiles of `tiles` that cover any of `cells`, in list order. Tiles of one layer
// never overlap, so no more than four can touch a 2 x 2 block.
template <typename Visit>
void ForEachTouching(const std::vector<RTTilePtr>& tiles, const std::array<int32_t, 4>& cells, Visit visit) {
    int found = 0;
    for (const auto& tile : tiles) {
        auto own = tile->GetCellIndex();
        bool touches = std::any_of(own.begin(), own.end(), [&](int32_t cell) {
            return std::find(cells.begin(), cells.end(), cell) != cells.end();
        });
        if (!touches) continue;
        visit(tile);
        if (++found == 4) break;
    }
}
}  // namespace

std::vector<RTTilePtr> RTLayer::SearchTile(const std::array<int32_t, 4>& cells) const {
    std::vector<RTTilePtr> found;
    ForEachTouching(arrayTiles, cells, [&](const RTTilePtr& tile) { found.push_back(tile); });
    return found;
}

RTTilePtr RTLayer::TileAtCell(int32_t cellIndex) const {
    for (const auto& tile : arrayTiles) {
        // Only the top-left cell matches: a tile at 30 also covers 31, yet asking for 31 does not
        // find it.
        if (tile->cellIndex == cellIndex) return tile;
    }
    return nullptr;
}

std::vector<RTTilePtr> RTLayer::UnlockTiles(const RTLayer& aboveLayer, const RTTileData& removeTile) {
    std::vector<RTTilePtr> freed;
    ForEachTouching(arrayTiles, removeTile.GetCellIndex(), [&](const RTTilePtr& tile) {
        // The removed tile's cells must already be gone from aboveLayer's arrayIndexes, or it
        // would still count as cover and nothing here would be freed.
        if (!tile->locked || aboveLayer.ContainTile(*tile)) return;
        tile->locked = false;
        freed.push_back(tile);
    });
    return freed;
}

std::vector<RTTilePtr> RTLayer::LockTileBelow(const RTTileData& aboveTile) {
    std::vector<RTTilePtr> covered;
    ForEachTouching(arrayTiles, aboveTile.GetCellIndex(), [&](const RTTilePtr& tile) {
        // Read before the flag is set, so that tiles locked earlier stay out of the answer.
        if (!tile->locked) covered.push_back(tile);
        tile->locked = true;
    });
    return covered;
}

RTLayer RTLayer::Clone() const {
    RTLayer out;
    out.layerIndex = layerIndex;
    out.arrayIndexes = arrayIndexes;
    out.arrayTiles.reserve(arrayTiles.size());
    for (const auto& tile : arrayTiles) out.arrayTiles.push_back(tile->Clone());
    return out;
}
