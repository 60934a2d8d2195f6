// Fair deals on the deepest shipped level (board/DeepestLevel.h) for seeds 1 to 200, and what one work
// unit of the solver costs on this machine, so that FairDeal::WORK_BUDGET stays about 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/board/ShippedMaps.h"
#include "board/BoardLog.h"
#include "board/FairDeal.h"
#include "board/RTTileMap.h"
#include "board/TileMap.h"
#include "core/Util.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The goal: at least 95 % of seeds 1 to 200 get their fair deal within 50 ms.
void BM_FairDealDeepestLevel(benchmark::State& state) {
    const TileMap map = DeepestShippedMap();
    for (auto _ : state) {
        std::vector<double> ms;
        double proven = 0, redrawn = 0, maxDraws = 0, units = 0, maxUnits = 0;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            RTTileMap board = RTTileMap::CreateFromTileMap(map);
            Util::Seed(seed);
            FairDeal::Result result;
            const auto start = std::chrono::steady_clock::now();
            FairDeal::Deal(board, map.totalArt, &result);
            ms.push_back(MillisecondsSince(start));
            proven += result.proven;
            redrawn += result.draws > 1;
            maxDraws = std::max(maxDraws, static_cast<double>(result.draws));
            units += static_cast<double>(result.work);
            maxUnits = std::max(maxUnits, static_cast<double>(result.work));
        }
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["tiles"] = map.totalTile;
        state.counters["within50msPct"] =
            100.0 *
            static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m <= 50; })) /
            static_cast<double>(ms.size());
        state.counters["p95Ms"] = sorted[sorted.size() * 95 / 100 - 1];
        state.counters["maxMs"] = sorted.back();
        state.counters["proven"] = proven;
        state.counters["redrawn"] = redrawn;
        state.counters["maxDraws"] = maxDraws;
        state.counters["meanUnits"] = units / static_cast<double>(ms.size());
        state.counters["maxUnits"] = maxUnits;
    }
}
BENCHMARK(BM_FairDealDeepestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every shipped level's fair deals for seeds 1 to 50: how many were shown winnable, how
// often a draw was redrawn, and the share within 50 ms.
void BM_FairDealEveryShippedLevel(benchmark::State& state) {
    const std::vector<TileMap> maps = ShippedMaps();
    for (auto _ : state) {
        double deals = 0, proven = 0, redrawn = 0, within = 0, worst = 0;
        for (const TileMap& map : maps) {
            for (uint64_t seed = 1; seed <= 50; ++seed) {
                RTTileMap board = RTTileMap::CreateFromTileMap(map);
                Util::Seed(seed);
                FairDeal::Result result;
                const auto start = std::chrono::steady_clock::now();
                FairDeal::Deal(board, map.totalArt, &result);
                const double ms = MillisecondsSince(start);
                ++deals;
                proven += result.proven;
                redrawn += result.draws > 1;
                within += ms <= 50;
                worst = std::max(worst, ms);
            }
        }
        state.counters["deals"] = deals;
        state.counters["proven"] = proven;
        state.counters["redrawn"] = redrawn;
        state.counters["within50msPct"] = 100 * within / deals;
        state.counters["maxMs"] = worst;
    }
}
BENCHMARK(BM_FairDealEveryShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fair deals that run out: the deepest level's layout dealt with state.range(0) pictures
// instead of its own few, so that threes are rare among the free tiles, most deals are lost
// and the solver meets many dead ends. What such a deal costs, the first deal kept at the
// end, is the real measure of the budget.
void BM_FairDealOnHardBoards(benchmark::State& state) {
    TileMap map = DeepestShippedMap();
    map.totalArt = static_cast<int32_t>(state.range(0));
    BoardLog::Sink previous = BoardLog::SetSink([](const std::string&) {});
    for (auto _ : state) {
        double worst = 0, total = 0, units = 0, proven = 0, draws = 0;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            RTTileMap board = RTTileMap::CreateFromTileMap(map);
            Util::Seed(seed);
            FairDeal::Result result;
            const auto start = std::chrono::steady_clock::now();
            FairDeal::Deal(board, map.totalArt, &result);
            const double ms = MillisecondsSince(start);
            worst = std::max(worst, ms);
            total += ms;
            units += static_cast<double>(result.work);
            proven += result.proven;
            draws += result.draws;
        }
        state.counters["proven"] = proven;
        state.counters["meanDraws"] = draws / 20;
        state.counters["meanMs"] = total / 20;
        state.counters["worstMs"] = worst;
        state.counters["nsPerUnit"] = total * 1e6 / units;
    }
    BoardLog::SetSink(std::move(previous));
}
BENCHMARK(BM_FairDealOnHardBoards)->Arg(30)->Arg(66)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
