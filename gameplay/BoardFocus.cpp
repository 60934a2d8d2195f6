/*
 * Picks the tile the board focus goes to, working from the list of unlocked tiles that Free
 * builds. Move and NearestTo measure between tile centres in cell units, and First is NearestTo
 * applied to the average centre. The order of Free settles ties, so changing it changes which tile
 * wins.
 */
#include "gameplay/BoardFocus.h"

#include <algorithm>

#include "board/MapDimension.h"

using engine::Vector2;

namespace BoardFocus {

std::vector<RTTilePtr> Free(const RTTileMap& board) {
    std::vector<RTTilePtr> out;
    for (auto layer = board.arrayLayers.rbegin(); layer != board.arrayLayers.rend(); ++layer) {
        const size_t first = out.size();
        for (const auto& tile : layer->arrayTiles) {
            if (tile && !tile->locked) out.push_back(tile);
        }
        // Sorts only the tiles just added, which keeps the higher layers ahead.
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                  [](const RTTilePtr& a, const RTTilePtr& b) { return a->cellIndex < b->cellIndex; });
    }
    return out;
}

// Cell indices run row by row: index 2 * GridSize + 3 is column 3, row 2, so its centre is (4, 3).
Vector2 Centre(const RTTileData& tile) {
    return {static_cast<float>(tile.cellIndex % MapDimension::GridSize) + 1.0f,
            static_cast<float>(tile.cellIndex / MapDimension::GridSize) + 1.0f};
}

namespace {
std::vector<Vector2> Centres(const std::vector<RTTilePtr>& tiles) {
    std::vector<Vector2> out;
    out.reserve(tiles.size());
    for (const auto& t : tiles) out.push_back(Centre(*t));
    return out;
}
}  // namespace

RTTilePtr Move(const RTTileMap& board, const RTTilePtr& from, engine::FocusDirection direction) {
    if (!from) return nullptr;
    const std::vector<RTTilePtr> free = Free(board);
    const auto self = std::find(free.begin(), free.end(), from);
    // Keeps the tile from being its own neighbour; -1 when it is not among the free ones.
    const int skip = self == free.end() ? -1 : static_cast<int>(self - free.begin());
    const std::vector<Vector2> centres = Centres(free);
    const auto next = engine::NearestInDirection(Centre(*from), centres, direction, skip);
    // The centres keep the order of free, so the index fits both lists.
    return next ? free[*next] : nullptr;
}

RTTilePtr NearestTo(const RTTileMap& board, Vector2 point) {
    RTTilePtr best;
    float bestDistance = 0;
    for (const RTTilePtr& tile : Free(board)) {
        const float d = (Centre(*tile) - point).Length();
        // The strict comparison lets the earlier tile keep a tie.
        if (!best || d < bestDistance) {
            best = tile;
            bestDistance = d;
        }
    }
    return best;
}

RTTilePtr First(const RTTileMap& board) {
    const std::vector<RTTilePtr> free = Free(board);
    // Also guards the division by the size below.
    if (free.empty()) return nullptr;
    Vector2 sum{0, 0};
    for (const auto& t : free) sum += Centre(*t);
    // Centres (1, 1), (3, 1) and (8, 1) average to (4, 1), which picks the tile at (3, 1).
    return NearestTo(board, sum * (1.0f / static_cast<float>(free.size())));
}

bool IsFree(const RTTileMap& board, const RTTilePtr& tile) {
    if (!tile || tile->locked) return false;
    const RTLayer* layer = board.SearchLayerForIndex(tile->layerIndex);
    // Compares the tile object itself, so another tile now lying in the same cell does not count.
    return layer && layer->TileAtCell(tile->cellIndex) == tile;
}

}  // namespace BoardFocus
