#pragma once

#include <cstdint>
#include <functional>

#include "board/RTTileMap.h"

// Deals the player can win: the pictures are drawn again from the shared random source until
// the solver shows a way to empty the board without boosters. The search is bounded by work
// units instead of wall time, so one seed gives one deal on any machine and under any load.
class FairDeal {
  public:
    // The solver's work units (BoardSolver::Result::work) for one deal, all its draws
    // together. A long search on this game's boards costs 2.5 to 3.5 ns a unit on a quiet core
    // and up to 6 on a busy machine, so the budget is 20 to 30 ms of solving, 50 at worst;
    // bench/board/FairDealBench.cpp measures it (re-calibrate there when the solver changes).
    static constexpr uint64_t WORK_BUDGET = 8'000'000;
    // The most one draw may spend. Nearly every winnable deal of the shipped levels is shown
    // winnable within a tenth of that (99.5 % of seeds 1 to 50), yet a few need a hundred times
    // more: such a draw is given up and drawn again rather than let it take the whole budget.
    static constexpr uint64_t DRAW_WORK = 1'000'000;
    // Draws after the first one.
    static constexpr int MAX_REDRAWS = 20;

    // What one deal or one shuffle may still spend. A shuffle settles up to two re-deals and
    // both draw on the same budget.
    struct Budget {
        uint64_t work = WORK_BUDGET;
        uint64_t drawWork = DRAW_WORK;
        int redraws = MAX_REDRAWS;
        // The fallback is logged once per budget, however many settles ran out.
        bool logged = false;
    };

    struct Result {
        // The solver showed a win on the board as it was left.
        bool proven = false;
        // Draws looked at, the first one included.
        int draws = 0;
        // Work units spent.
        uint64_t work = 0;
    };

    // Deals as TileDealer::Deal does, then draws again until the deal is shown winnable. When
    // the budget runs out first, the first deal is kept. False, leaving the board undealt, where
    // TileDealer::Deal refuses the map.
    static bool Deal(RTTileMap& board, int32_t spriteCount, Result* result = nullptr);

    // The board holds a first draw of its pictures; `redraw` replaces it with another. Keeps
    // the first draw that the solver shows winnable, or restores the very first one when the
    // budget runs out. `what` names the deal in the log line of that fallback.
    static Result Settle(RTTileMap& board, const std::function<void()>& redraw, Budget& budget,
                         const char* what);
};
