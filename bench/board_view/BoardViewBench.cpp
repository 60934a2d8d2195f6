// The board on screen with the deepest shipped level (board/DeepestLevel.h: the most tiles,
// then the most layers): laying it out, one pick, a shuffle, and a frame with six tiles in flight.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "board/DeepestLevel.h"
#include "board/RTBoardInPlay.h"
#include "board/RTTileMap.h"
#include "board/RTTileShuffle.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "board_view/BoardViewBuilder.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TileMap LoadDeepestLevel() {
    const std::string root = std::string(TESSERA_SOURCE_DIR) + "/resources/data";
    const auto deepest = FindDeepestLevel(root);
    if (!deepest) return TileMap();
    const std::string path =
        root + "/world_" + std::to_string(deepest->world) + "/" + std::to_string(deepest->level) + ".json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto map = TileMap::LoadPlayable(text.str(), path, &error);
    return map ? std::move(*map) : TileMap();
}

RTTileMap Dealt(const TileMap& map) {
    RTTileMap board = RTTileMap::CreateFromTileMap(map);
    TileDealer::Deal(board, 20);
    return board;
}

TileSprites FruitSprites() {
    std::ifstream in(std::string(TESSERA_SOURCE_DIR) + "/resources/tilesets/fruits.json");
    auto set = nlohmann::json::parse(in, nullptr, false);
    TileSprites sprites;
    if (set.is_object() && set["tiles"].is_array()) {
        for (const auto& name : set["tiles"]) sprites.push_back(Texture::Load(name.get<std::string>()));
    }
    return sprites;
}

// A scene with the real board object; graphics at the given height (9:16), none for 0.
struct Stage {
    TestEngine engine;
    std::unique_ptr<Graphics> graphics;
    RTTileMapDataSource* controller = nullptr;
    TileSprites sprites;

    explicit Stage(int height) {
        Log::SetQuiet(true);
        if (height > 0) {
            graphics = Graphics::OpenHeadless(height * 9 / 16, height);
        }
        auto* camera = engine.Root()->CreateChild("Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 11;
        controller = BoardViewBuilder::Build(engine.Root());
        sprites = FruitSprites();
    }
    ~Stage() { Runtime::Reset(); }
};

void BM_LayOutBoard(benchmark::State& state) {
    Stage stage(960);
    Util::Seed(1);
    TileMap map = LoadDeepestLevel();
    for (auto _ : state) {
        state.PauseTiming();
        RTTileMap board = Dealt(map);
        state.ResumeTiming();
        stage.controller->LoadTileMap(board, stage.sprites);
        state.PauseTiming();
        stage.controller->Clean();
        Runtime::Step(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayOutBoard)->Unit(benchmark::kMillisecond);

// One pick: the model's move, the free list, the layer, the shade fades and the tray's
// bookkeeping, without the frames of the animation itself.
void BM_PickOneTile(benchmark::State& state) {
    Stage stage(0);
    Util::Seed(2);
    RTTileMap board = Dealt(LoadDeepestLevel());
    stage.controller->LoadTileMap(board, stage.sprites);
    int64_t picks = 0;
    for (auto _ : state) {
        RTTileDataSource* view = stage.controller->arrayUnlockedTiles.back();
        stage.controller->OnUserClickOnTile(view);
        state.PauseTiming();
        stage.controller->ForceUndoOneTile();
        if (++picks % 64 == 0) Runtime::Step(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickOneTile)->Unit(benchmark::kMicrosecond);

// The shuffle's model work alone (every step at once) on a fresh deal each time.
void BM_ShuffleModel(benchmark::State& state) {
    Util::Seed(3);
    TileMap map = LoadDeepestLevel();
    for (auto _ : state) {
        state.PauseTiming();
        RTTileMap board = Dealt(map);
        RTBoardInPlay play(board);
        state.ResumeTiming();
        RTTileShuffle(play).Run();
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_ShuffleModel)->Unit(benchmark::kMicrosecond);

// The booster as the game runs it: the routine over its frames, the views following and
// every picture refreshed (update work only, no drawing).
void BM_ShuffleOnScreen(benchmark::State& state) {
    Stage stage(0);
    Util::Seed(4);
    RTTileMap board = Dealt(LoadDeepestLevel());
    stage.controller->LoadTileMap(board, stage.sprites);
    for (auto _ : state) {
        bool done = false;
        stage.controller->ShuffleTiles(stage.sprites, [&] { done = true; });
        while (!done) Runtime::Step(1.0f / 60);
    }
}
BENCHMARK(BM_ShuffleOnScreen)->Unit(benchmark::kMicrosecond);

// A frame of the deepest board with six tiles flying to the tray. range(0) is the frame's
// height: 960 is the desktop window (540 x 960), 96 leaves mostly our own work (updates,
// sorting, draw calls), 0 measures the update alone.
void BM_FrameSixInFlight(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0));
    Stage stage(height);
    Util::Seed(5);
    RTTileMap board = Dealt(LoadDeepestLevel());
    stage.controller->LoadTileMap(board, stage.sprites);
    auto launch = [&] {
        while (!stage.controller->BaggedView()->IsEmpty()) stage.controller->ForceUndoOneTile();
        for (int i = 0; i < 6; ++i) {
            for (auto* view : stage.controller->arrayUnlockedTiles) {
                if (!stage.controller->Play()->CheckMatch(view->tileData->textureKey)) {
                    stage.controller->OnUserClickOnTile(view);
                    break;
                }
            }
        }
        Runtime::Step(1.0f / 60);
    };
    launch();
    int frame = 0;
    for (auto _ : state) {
        // Flights take at least 0.18 s: relaunch before the shortest lands.
        if (++frame % 9 == 0) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        Runtime::Step(1.0f / 60);
        if (stage.graphics) FrameRenderer::Render(*stage.graphics);
    }
}
BENCHMARK(BM_FrameSixInFlight)->Arg(960)->Arg(96)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
