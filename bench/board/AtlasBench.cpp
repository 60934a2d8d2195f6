// The difficulty atlas: the greedy and the random player over every shipped level's deals for
// seeds 1 to 20 on one thread, and the whole `tessera-lab atlas` (solver and both players, its
// files written) with one worker and with fifteen. The goal: the whole atlas at 20 seeds in
// under two minutes on 15 cores.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/board/ShippedMaps.h"
#include "board/BoardPlayers.h"
#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "core/Util.h"

namespace {

void BM_PlayersOnEveryShippedDeal(benchmark::State& state) {
    const std::vector<TileMap> maps = ShippedMaps();
    for (auto _ : state) {
        double greedyWon = 0, randomWon = 0;
        for (const auto& map : maps) {
            for (uint64_t seed = 1; seed <= 20; ++seed) {
                RTTileMap board = RTTileMap::CreateFromTileMap(map);
                Util::Seed(seed);
                TileDealer::Deal(board, map.totalArt);
                RTTileMap greedy = board.Clone();
                greedyWon += BoardPlayers::PlayGreedy(greedy);
                randomWon += BoardPlayers::PlayRandom(board, seed);
            }
        }
        state.counters["deals"] = static_cast<double>(maps.size() * 20);
        state.counters["greedyWon"] = greedyWon;
        state.counters["randomWon"] = randomWon;
    }
}
BENCHMARK(BM_PlayersOnEveryShippedDeal)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef TESSERA_LAB
// The lab as a designer runs it, timed from the outside: start, every deal, every file.
void BM_WholeAtlasTwentySeeds(benchmark::State& state) {
    const auto out =
        std::filesystem::temp_directory_path() / ("tessera-atlas-bench-" + std::to_string(::getpid()));
    const std::string command = std::string(TESSERA_LAB) + " atlas --seeds 20 --jobs " +
                                std::to_string(state.range(0)) + " --out '" + out.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("tessera-lab atlas failed");
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_WholeAtlasTwentySeeds)
    ->Arg(1)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
#endif

}  // namespace
