// What the player waits for outside the game's designed waits: the start-up's own work (record,
// catalogues, theme pictures) and each scene change (build the next scene and draw its first
// frame), on the headless renderer at the desktop window's size. Pictures are decoded once per
// run and kept, as in the game, so the figures are those of a scene change after the first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "content/SceneNames.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "gameplay/GameScene.h"
#include "menus/ChapterLevelScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "progress/GameSelection.h"
#include "ui_kit/KeepObjectBuilder.h"

using namespace engine;

namespace {

struct Fixture {
    Fixture() {
        Log::SetQuiet(true);
        engine.UseTempDataFolder();
        Resources::SetRoot(std::string(TESSERA_SOURCE_DIR) + "/resources");
        graphics = Graphics::OpenHeadless(540, 960);
        Scenes::Register(SceneNames::LOADING,
                         [this](engine::Node* root) { LoadingScene::Build(root, playerProgress); });
        Scenes::Register(SceneNames::MAINMENU,
                         [this](engine::Node* root) { MainMenuScene::Build(root, playerProgress); });
        Scenes::Register(SceneNames::CHAPTERLEVEL,
                         [this](engine::Node* root) { ChapterLevelScene::Build(root, playerProgress); });
    }
    // Before the engine, which tears down the kept services that point at it.
    PlayerProgress playerProgress;
    TestEngine engine;
    std::unique_ptr<Graphics> graphics;
};

void LoadCatalogues(PlayerProgress& playerProgress) {
    playerProgress.InitLocalData();
    auto text = Resources::LoadText("data/worlds");
    playerProgress.gameWorldDataList = std::make_shared<GameWorldDataList>(
        GameWorldDataList::FromJsonText(*text, nullptr).value_or(GameWorldDataList{}));
    playerProgress.MergeSavedWorlds();
}

// The start-up's steps without their waits: record and themes, worlds, theme pictures.
void BM_StartUpOwnWork(benchmark::State& state) {
    Fixture f;
    if (!f.graphics) return state.SkipWithError("no headless renderer");
    KeepObjectBuilder::Create(f.playerProgress);
    Runtime::Step(1.0f / 60);
    for (auto _ : state) {
        LoadCatalogues(f.playerProgress);
        ResourceManager::instance->LoadThemeResources(f.playerProgress);
    }
}
BENCHMARK(BM_StartUpOwnWork)->Unit(benchmark::kMillisecond);

// One scene change: the scene built, its first frame stepped and drawn.
void BM_SceneChange(benchmark::State& state, const char* scene) {
    Fixture f;
    if (!f.graphics) return state.SkipWithError("no headless renderer");
    KeepObjectBuilder::Create(f.playerProgress);
    LoadCatalogues(f.playerProgress);
    MenuController::FirstTimesLoad = false;
    Runtime::Step(1.0f / 60);
    if (std::string(scene) == SceneNames::GAMEPLAY) {
        // As a level choice leaves it: the first level selected, its game in progress made.
        Scenes::Register(SceneNames::GAMEPLAY,
                         [&f](engine::Node* root) { GameScene::Build(root, f.playerProgress); });
        std::string error;
        if (!GameSelection::SelectLevel(f.playerProgress, 1, 1, &error))
            return state.SkipWithError(error.c_str());
    }
    // Our own work (building the scene and stepping its first frame) apart from the drawing.
    double stepMs = 0, drawMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Scenes::Load(scene);
        Runtime::Step(1.0f / 60);
        const auto drawStart = std::chrono::steady_clock::now();
        FrameRenderer::Render(*f.graphics);
        stepMs += std::chrono::duration<double, std::milli>(drawStart - start).count();
        drawMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart).count();
        ++runs;
    }
    state.counters["ownWorkMs"] = stepMs / runs;
    state.counters["drawMs"] = drawMs / runs;
}
BENCHMARK_CAPTURE(BM_SceneChange, MainMenu, SceneNames::MAINMENU)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, ChapterLevel, SceneNames::CHAPTERLEVEL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneChange, GameScene, SceneNames::GAMEPLAY)->Unit(benchmark::kMillisecond);

}  // namespace
