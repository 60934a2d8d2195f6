// The solver on every shipped level's deal for seeds 1 to 20, as "tessera-lab board MAP
// --seed N" deals it. Each run reports how many deals were won, proved lost or given up, the
// positions visited and the slowest single solve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/board/ShippedMaps.h"
#include "board/BoardSolver.h"
#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "core/Util.h"

namespace {

RTTileMap Deal(const TileMap& map, uint64_t seed) {
    RTTileMap board = RTTileMap::CreateFromTileMap(map);
    // Seeding directly before the deal ties the board to its seed, whatever was drawn for the
    // boards before it.
    Util::Seed(seed);
    TileDealer::Deal(board, map.totalArt);
    return board;
}

void BM_SolveEveryShippedDeal(benchmark::State& state) {
    const std::vector<TileMap> maps = ShippedMaps();
    for (auto _ : state) {
        // The tallies start again in each iteration, so the counters describe one pass over the
        // deals and not a running sum.
        double won = 0, lost = 0, gaveUp = 0, positions = 0, slowestMs = 0, mostPositions = 0;
        for (const auto& map : maps) {
            for (uint64_t seed = 1; seed <= 20; ++seed) {
                RTTileMap board = Deal(map, seed);
                // The clock starts after the deal, so slowestMs covers the solve alone, while the
                // benchmark's own time includes building and dealing the boards.
                auto start = std::chrono::steady_clock::now();
                BoardSolver::Result r = BoardSolver::Solve(board);
                double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                slowestMs = std::max(slowestMs, ms);
                positions += static_cast<double>(r.statesVisited);
                mostPositions = std::max(mostPositions, static_cast<double>(r.statesVisited));
                // Each comparison adds 1 when it holds and 0 otherwise.
                won += r.outcome == BoardSolver::Outcome::Won;
                lost += r.outcome == BoardSolver::Outcome::Lost;
                gaveUp += r.outcome == BoardSolver::Outcome::GaveUp;
            }
        }
        // The 20 must match the seed loop above: 50 maps would give 1000 deals.
        state.counters["deals"] = static_cast<double>(maps.size() * 20);
        state.counters["won"] = won;
        state.counters["lost"] = lost;
        state.counters["gaveUp"] = gaveUp;
        state.counters["positions"] = positions;
        state.counters["mostPositions"] = mostPositions;
        state.counters["slowestMs"] = slowestMs;
    }
}
// One iteration already solves every map under 20 seeds, so the count is fixed instead of being
// left to the library.
BENCHMARK(BM_SolveEveryShippedDeal)->Unit(benchmark::kMillisecond)->Iterations(1);

// The deepest shipped level over the same seeds: the typical cost of one solve.
void BM_SolveDeepestLevel(benchmark::State& state) {
    const TileMap deepest = DeepestShippedMap();
    std::vector<RTTileMap> boards;
    for (uint64_t seed = 1; seed <= 20; ++seed) boards.push_back(Deal(deepest, seed));
    size_t i = 0;
    uint64_t positions = 0;
    for (auto _ : state) {
        BoardSolver::Result r = BoardSolver::Solve(boards[i++ % boards.size()]);
        positions += r.statesVisited;
        benchmark::DoNotOptimize(r);
    }
    state.counters["positionsPerSolve"] =
        benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveDeepestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
