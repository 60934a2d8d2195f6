/*
 * Alternates solver runs with redraws until one draw is proven winnable or the budget is spent.
 * Deal lays the first draw and hands Settle a callback that deals again; Settle charges each
 * solver run to the caller's budget. The pictures of the first draw are remembered, so that a
 * search without a win can put them back on the same tile records.
 */
#include "board/FairDeal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardLog.h"
#include "board/BoardSolver.h"
#include "board/TileDealer.h"

namespace {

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
    std::vector<int32_t> first;
    bool haveFirst = false;
    while (true) {
        ++result.draws;
        // Work is the only bound: positions are not what costs time.
        const BoardSolver::Result solved =
            BoardSolver::Solve(board, UINT64_MAX, std::min(budget.work, budget.drawWork));
        // The charge is capped at what is left: the counter is unsigned, and a solver run
        // reporting more than its limit would wrap it to a huge budget.
        const uint64_t spent = std::min(budget.work, solved.work);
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
        // A draw given up at its share is drawn again like a lost one.
        if (budget.redraws == 0 || budget.work == 0) break;
        // Eight draws that each use their full 1,000,000 units empty the default budget long
        // before the 20 redraws run out.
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
