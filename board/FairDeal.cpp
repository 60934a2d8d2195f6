#include "board/FairDeal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardLog.h"
#include "board/BoardSolver.h"
#include "board/TileDealer.h"

namespace {

// The solver looks at every tile of the board in each position it enters, tray included.
uint64_t TilesLookedAt(const RTTileMap& board) {
    return std::max<uint64_t>(1, board.FlatTileMap().size() + board.baggedTiles.arrayTiles.size());
}

std::vector<int32_t> Keys(const std::vector<RTTilePtr>& tiles) {
    std::vector<int32_t> keys;
    keys.reserve(tiles.size());
    for (const auto& tile : tiles) keys.push_back(tile->textureKey);
    return keys;
}

}  // namespace

FairDeal::Result FairDeal::Settle(RTTileMap& board, const std::function<void()>& redraw, Budget& budget,
                                  const char* what) {
    Result result;
    const std::vector<RTTilePtr> tiles = board.FlatTileMap();
    const uint64_t perState = TilesLookedAt(board);
    const uint64_t setup = perState * SETUP_UNITS_PER_TILE;
    std::vector<int32_t> first;
    bool haveFirst = false;
    while (true) {
        ++result.draws;
        const uint64_t room = budget.work > setup ? budget.work - setup : 0;
        const BoardSolver::Result solved = BoardSolver::Solve(board, room / perState);
        const uint64_t spent = std::min(budget.work, setup + solved.statesVisited * perState);
        budget.work -= spent;
        result.work += spent;
        if (solved.outcome == BoardSolver::Outcome::Won) {
            result.proven = true;
            return result;
        }
        if (!haveFirst) {
            first = Keys(tiles);
            haveFirst = true;
        }
        if (solved.outcome == BoardSolver::Outcome::GaveUp || budget.redraws == 0 ||
            budget.work < setup + perState)
            break;
        --budget.redraws;
        redraw();
    }
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->textureKey = first[i];
    if (!budget.logged) {
        budget.logged = true;
        BoardLog::Write(std::string("Oops... ") + what + " - NO WIN SHOWN IN " +
                        std::to_string(result.draws) + " DRAWS WITHIN THE BUDGET, THE FIRST ONE IS KEPT");
    }
    return result;
}

bool FairDeal::Deal(RTTileMap& board, int32_t spriteCount, Result* result) {
    if (!TileDealer::Deal(board, spriteCount)) return false;
    Budget budget;
    Result settled = Settle(
        board, [&] { TileDealer::Deal(board, spriteCount); }, budget, "FAIR DEAL");
    if (result) *result = settled;
    return true;
}
