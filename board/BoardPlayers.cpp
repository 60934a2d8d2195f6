/*
 * Plays a board to a win or a loss, one pick at a time, with the choice of tile handed in as a
 * function. PlayOut owns the loop and the end conditions, while the greedy and random players
 * supply only the choice. Both choices recount the tray for every pick, so only the board and the
 * random generator carry state from one pick to the next.
 */
#include "board/BoardPlayers.h"

#include <random>
#include <unordered_map>
#include <vector>

namespace {

struct PictureCount {
    int32_t inTray = 0;
    int32_t free = 0;
};

// Two in the tray and one free score 1002, three free and none in the tray 1000, a pair with no
// third 2. Null when free is empty.
RTTilePtr GreedyChoice(const RTTileMap& board, const std::vector<RTTilePtr>& free) {
    std::unordered_map<int32_t, PictureCount> counts;
    for (const auto& tile : board.baggedTiles.arrayTiles) ++counts[tile->textureKey].inTray;
    for (const auto& tile : free) ++counts[tile->textureKey].free;

    RTTilePtr best;
    int64_t bestScore = -1;
    for (const auto& tile : free) {
        const PictureCount& c = counts[tile->textureKey];
        // A three in reach first, the one nearest done first; then the picture seen most often.
        const int64_t score = c.inTray + c.free >= 3 ? 1000 + c.inTray : c.inTray + c.free;
        // Strictly better only, so the first met (the top layer) keeps a tie.
        if (score > bestScore) {
            best = tile;
            bestScore = score;
        }
    }
    return best;
}

bool TilesLeft(const RTTileMap& board) {
    for (const auto& layer : board.arrayLayers)
        if (!layer.arrayTiles.empty()) return true;
    return false;
}

template <typename Choose>
bool PlayOut(RTTileMap& board, Choose choose) {
    while (TilesLeft(board)) {
        std::vector<RTTilePtr> free = board.GetUnlockTiles();
        // An empty list ends the game here, so choose is only called with at least one tile.
        if (free.empty()) return false;
        RTBaggedPlacement placed = board.PickTile(choose(free));
        if (!placed.accepted || placed.trayFull) return false;
    }
    // Tiles left in the tray make an emptied board a loss.
    return board.IsBaggedEmpty();
}

}  // namespace

RTTilePtr BoardPlayers::GreedyPick(const RTTileMap& board) {
    return GreedyChoice(board, board.GetUnlockTiles());
}

bool BoardPlayers::PlayGreedy(RTTileMap& board) {
    return PlayOut(board, [&board](const std::vector<RTTilePtr>& free) { return GreedyChoice(board, free); });
}

bool BoardPlayers::PlayRandom(RTTileMap& board, uint64_t seed) {
    // The standard fixes this generator's sequence but not how the distribution maps it, so a
    // seed's picks can differ between standard libraries.
    std::mt19937_64 rng(seed);
    return PlayOut(board, [&board, &rng](const std::vector<RTTilePtr>& free) {
        std::unordered_map<int32_t, int32_t> inTray;
        for (const auto& tile : board.baggedTiles.arrayTiles) ++inTray[tile->textureKey];
        std::vector<RTTilePtr> clearing;
        for (const auto& tile : free)
            if (inTray[tile->textureKey] == 2) clearing.push_back(tile);
        const std::vector<RTTilePtr>& from = clearing.empty() ? free : clearing;
        std::uniform_int_distribution<size_t> pick(0, from.size() - 1);
        return from[pick(rng)];
    });
}
