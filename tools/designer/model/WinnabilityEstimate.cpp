/*
 * Estimates how winnable a map is by dealing it with fixed seeds and letting a solver and two
 * simple players try each deal. Start sets the map and clears the tally; each Step then handles
 * one deal until Running() turns false.
 */
#include "tools/designer/model/WinnabilityEstimate.h"

#include <algorithm>

#include "board/BoardPlayers.h"
#include "board/BoardSolver.h"
#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "core/Util.h"

void WinnabilityEstimate::Start(const TileMap& map, int32_t pictureCount, uint64_t statesPerDeal) {
    tally_ = Tally{};
    finished_ = false;
    map_.reset();
    // An invalid map leaves map_ empty, so Running() is false and Step does nothing.
    if (!map.Validate().empty()) return;
    map_ = map;
    pictures_ = std::max(pictureCount, map.totalArt);
    statesPerDeal_ = statesPerDeal;
}

bool WinnabilityEstimate::Step() {
    if (!Running()) return false;
    // Seeds 1..20 every time, so the same map always gets the same figure.
    const auto seed = static_cast<uint64_t>(tally_.Done() + 1);
    // Has to come before the deal, which would otherwise depend on whatever used the generator
    // earlier.
    Util::Seed(seed);
    RTTileMap board = RTTileMap::CreateFromTileMap(*map_);
    if (!TileDealer::Deal(board, pictures_)) {
        // A failed deal still counts, so Done() grows with each step and the next seed is reached.
        ++tally_.lost;
    } else {
        // The players take a few microseconds a deal, far less than the solver.
        RTTileMap greedy = board.Clone();
        tally_.greedyWon += BoardPlayers::PlayGreedy(greedy);
        RTTileMap random = board.Clone();
        tally_.randomWon += BoardPlayers::PlayRandom(random, seed);
        switch (BoardSolver::Solve(board, statesPerDeal_).outcome) {
            case BoardSolver::Outcome::Won:
                ++tally_.won;
                break;
            case BoardSolver::Outcome::Lost:
                ++tally_.lost;
                break;
            case BoardSolver::Outcome::GaveUp:
                ++tally_.undecided;
                break;
        }
    }
    // Set only after all the deals, so a cancelled estimate does not pass for a finished one.
    if (tally_.Done() >= SEEDS) finished_ = true;
    return true;
}
