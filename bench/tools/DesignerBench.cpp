// The designer tools' hot paths: the map generator's work after one edit on a full 10-layer map,
// translating every shipped raw level, and one deal of the winnability estimate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/TileMap.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "tools/designer/DesignerOptions.h"
#include "tools/designer/DesignerScenes.h"
#include "tools/designer/GenMapController.h"
#include "tools/designer/model/MapFiles.h"
#include "tools/designer/model/WinnabilityEstimate.h"
#include "tools/translate/RawMapDataList.h"

namespace fs = std::filesystem;

namespace {

engine::Node* Find(engine::Node* node, const std::string& name) {
    if (node->name == name) return node;
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        if (engine::Node* found = Find(node->Child(i), name)) return found;
    }
    return nullptr;
}

// One edit as a tap makes it, and the frame that follows: the views, the counts, the layer bar
// and the live check. Drawing is SDL's work and is left out.
void BM_EditOnTenFullLayers(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::TestEngine engine;
    engine.UseTempDataFolder();
    DesignerScenes::RegisterAll();
    engine::Scenes::Load(DesignerScenes::MAP_GENERATOR);
    engine.Step(2);
    auto* c = Find(engine::Scenes::CurrentRoot(), "GenMapController")->GetComponent<GenMapController>();
    // Ten layers of 13 x 13 tiles, every other layer half a tile offset: 1690 tiles.
    for (int k = 0; k < 10; ++k) {
        c->OnLayerSelected(k);
        const int offset = k % 2;
        for (int r = 0; r < 13; ++r)
            for (int col = 0; col < 13; ++col) c->EditCell(Vector2I{offset + 2 * col, offset + 2 * r}, false);
    }
    c->OnLayerSelected(9);
    c->EditCell(Vector2I{1, 1}, true);
    engine.Step();
    bool erase = false;
    for (auto _ : state) {
        c->EditCell(Vector2I{1, 1}, erase);
        engine.Step();
        erase = !erase;
    }
    state.counters["tiles"] = c->model.TotalTiles();
    engine::Scenes::Reset();
}
BENCHMARK(BM_EditOnTenFullLayers)->Unit(benchmark::kMillisecond);

// Both passes over every shipped raw file, as the translator scene runs them, without its waits
// between frames: read, parse, write the intermediate file, read it back, build and write every
// level map.
void BM_TranslateShippedLevels(benchmark::State& state) {
    const fs::path sources = fs::path(TESSERA_SOURCE_DIR) / "resources-src/levels";
    std::vector<fs::path> raws;
    for (const auto& f : fs::directory_iterator(sources)) {
        if (f.path().filename().string().rfind("world_", 0) == 0) raws.push_back(f.path());
    }
    std::sort(raws.begin(), raws.end());
    const fs::path out = fs::temp_directory_path() / "tessera_designer_bench";
    size_t levels = 0;
    for (auto _ : state) {
        levels = 0;
        for (const fs::path& raw : raws) {
            std::ifstream in(raw, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            RawMapDataList list = RawMapDataList::ParseRawText(text.str());
            const std::string mid = (out / (raw.stem().string() + ".json")).string();
            std::string error;
            MapFiles::WriteAtomically(mid, list.ToJsonText(), &error, false);
            std::ifstream back(mid, std::ios::binary);
            std::stringstream again;
            again << back.rdbuf();
            auto reread = RawMapDataList::FromJsonText(again.str(), &error);
            for (const RawMap& level : reread->dataList) {
                TileMap map = level.GenerateTileMap();
                MapFiles::WriteAtomically(
                    (out / raw.stem() / (std::to_string(level.level) + ".json")).string(), map.ToJsonText(),
                    &error, false);
                ++levels;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(levels);
    std::error_code ec;
    fs::remove_all(out, ec);
}
BENCHMARK(BM_TranslateShippedLevels)->Unit(benchmark::kMillisecond);

// One deal of the estimate on the largest shipped level: what one frame of it costs.
void BM_WinnabilityDeal(benchmark::State& state) {
    TileMap largest;
    const fs::path root = fs::path(TESSERA_SOURCE_DIR) / "resources/data";
    for (const auto& world : fs::directory_iterator(root)) {
        if (!world.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(world.path())) {
            if (f.path().stem() == "levels") continue;
            std::string error;
            auto map = TileMap::LoadFile(f.path().string(), &error);
            if (map && map->totalTile > largest.totalTile) largest = *map;
        }
    }
    WinnabilityEstimate estimate;
    for (auto _ : state) {
        state.PauseTiming();
        if (!estimate.Running()) estimate.Start(largest, largest.totalArt);
        state.ResumeTiming();
        estimate.Step();
    }
    state.counters["tiles"] = largest.totalTile;
}
BENCHMARK(BM_WinnabilityDeal)->Unit(benchmark::kMillisecond);

// One deal of the estimate on the editing benchmark's ten full layers: a board whose deals the
// solver rarely decides, so each deal runs to its state limit. The frame the editor gives it.
void BM_WinnabilityDealAtItsLimit(benchmark::State& state) {
    MapEditorModel model;
    for (int k = 0; k < 10; ++k) {
        const int offset = k % 2;
        for (int r = 0; r < 13; ++r)
            for (int col = 0; col < 13; ++col) model.Spawn(k, Vector2I{offset + 2 * col, offset + 2 * r});
    }
    model.Erase(9, Vector2I{1, 1});
    model.totalMonster = 16;
    WinnabilityEstimate estimate;
    for (auto _ : state) {
        state.PauseTiming();
        if (!estimate.Running()) estimate.Start(model.BuildTileMap(), 16);
        state.ResumeTiming();
        estimate.Step();
    }
    state.counters["undecided"] = estimate.Result().undecided;
}
BENCHMARK(BM_WinnabilityDealAtItsLimit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
