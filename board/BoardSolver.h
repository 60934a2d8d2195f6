#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/RTTileMap.h"

// Plays a board in play to its end without boosters, looking for a pick sequence that
// empties the board and the tray. Designers and QA use it to tell a hard deal from a
// lost one; the game calls it only for scripted play (tap-solver-pick).
class BoardSolver {
  public:
    enum class Outcome {
        // picks empties the board.
        Won,
        // Every reachable position was tried: no sequence wins.
        Lost,
        // The search met its limit of positions or of work before it could decide.
        GaveUp,
    };

    struct Result {
        Outcome outcome = Outcome::GaveUp;
        // The winning picks as (layerIndex, cellIndex), first pick first.
        std::vector<std::pair<int32_t, int32_t>> picks;
        // Distinct positions the search entered.
        uint64_t statesVisited = 0;
        // Work done, in units of one tile or one candidate pick looked at. The same board and
        // limits always count the same, on any machine and under any load, so a bound in units
        // keeps a search reproducible where a bound in wall time would not.
        uint64_t work = 0;
    };

    // Enough for every shipped level's deals with room to spare; a board that needs more is
    // reported as GaveUp, never as lost.
    static constexpr uint64_t DEFAULT_STATE_LIMIT = 1'000'000;

    static constexpr uint64_t NO_WORK_LIMIT = UINT64_MAX;

    static Result Solve(const RTTileMap& board, uint64_t stateLimit = DEFAULT_STATE_LIMIT,
                        uint64_t workLimit = NO_WORK_LIMIT);
};
