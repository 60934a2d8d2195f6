// What the player waits for around a level: reading its map, dealing it, and the saves
// that happen on the main thread at a pick, a pause and every change of the record.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "content/PlayerProgress.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/GameOnProgress.h"

namespace {

// The deepest shipped level: ten layers, the most a board ever holds.
constexpr int kWorld = 7;
constexpr int kLevel = 16;

struct Setup {
    // Empties the folder first, so saves left by an earlier run can't be picked up, then points
    // the engine's data there before any benchmark saves.
    Setup() {
        engine::Log::SetQuiet(true);
        folder = std::filesystem::temp_directory_path() / "tessera_save_bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::Set(folder.string());
        engine::Resources::SetRoot(std::string(TESSERA_SOURCE_DIR) + "/resources");
    }
    ~Setup() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// Built on the first call and shared by all benchmarks in the process; the folder is removed at
// exit. Each benchmark calls this first, so any one of them can run alone through a filter.
Setup& Once() {
    static Setup setup;
    return setup;
}

// Needs Once() to have run, since the level is read through the resource root. The board is built
// from the game's own tileMap and then dealt in place.
GameOnProgress DealtGame() {
    auto prepared = GameOnProgress::PrepareFromResource(kWorld, kLevel);
    GameOnProgress game = GameOnProgress::CreatePrepared(kWorld, kLevel, prepared->tileMap);
    game.rtTileMap = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(game.tileMap));
    TileDealer::Deal(*game.rtTileMap, game.tileMap.totalArt);
    game.currentMatches = 1;
    return game;
}

void BM_LoadAndDealLevel(benchmark::State& state) {
    Once();
    for (auto _ : state) {
        // The path spells out kWorld and kLevel, so it has to change with them.
        auto text = engine::Resources::LoadText("data/world_7/16");
        std::string error;
        auto map = TileMap::LoadPlayable(*text, "data/world_7/16", &error);
        RTTileMap board = RTTileMap::CreateFromTileMap(*map);
        TileDealer::Deal(board, map->totalArt);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_LoadAndDealLevel)->Unit(benchmark::kMicrosecond);

void BM_SaveGameInProgress(benchmark::State& state) {
    Once();
    // Dealt once outside the loop, so only Save is timed, on the same game each pass.
    GameOnProgress game = DealtGame();
    for (auto _ : state) benchmark::DoNotOptimize(game.Save());
}
BENCHMARK(BM_SaveGameInProgress)->Unit(benchmark::kMicrosecond);

void BM_ResumeGameInProgress(benchmark::State& state) {
    Once();
    // Puts the saved game in place before timing, so Load has one to read even when the save
    // benchmark hasn't run.
    DealtGame().Save();
    for (auto _ : state) benchmark::DoNotOptimize(GameOnProgress::Load(kWorld, kLevel));
}
BENCHMARK(BM_ResumeGameInProgress)->Unit(benchmark::kMicrosecond);

void BM_UpdateGameConfig(benchmark::State& state) {
    Once();
    PlayerProgress playerProgress;
    // Done before the loop, so its cost stays out of the figure.
    playerProgress.InitLocalData();
    for (auto _ : state) benchmark::DoNotOptimize(playerProgress.UpdateGameConfig());
}
BENCHMARK(BM_UpdateGameConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
