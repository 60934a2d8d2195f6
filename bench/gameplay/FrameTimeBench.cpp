// The wall time of every frame of the deepest level's animations, drawn by the software
// rasteriser at the desktop window (540 x 960) and at a phone's full size (1080 x 1920):
// tile flights and their undo, the tray sliding and clearing three (a whole game by the
// solver's picks), the shuffle, and the pause popup opening and closing. Each frame is the
// step of the game plus the drawing (and the tap or click handled in it); rasterMs is the part
// spent inside the rasteriser.
// Goals: every frame at most 8 ms at 540 x 960 and 16 ms at 1080 x 1920 (worstMs; p99Ms is the
// frame 99 in 100 stay under, which a busy machine disturbs less). TESSERA_SLOW_FRAME_MS=N lists
// the frames slower than N ms with what each redrew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/gameplay/DeepestLevel.h"
#include "board/BoardSolver.h"
#include "board/TileDealer.h"
#include "board_view/RTTileMapDataSource.h"
#include "content/PlayerProgress.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/FrameCompositor.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameController.h"
#include "gameplay/GameScene.h"
#include "gameplay/PausePopup.h"
#include "progress/BoosterStock.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSelection.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct FrameTimes {
    int frames = 0;
    double total = 0, worst = 0, raster = 0, worstRaster = 0;
    std::vector<double> all;
    void Add(double ms, double rasterMs) {
        ++frames;
        all.push_back(ms);
        total += ms;
        raster += rasterMs;
        worst = std::max(worst, ms);
        worstRaster = std::max(worstRaster, rasterMs);
    }
    void Report(benchmark::State& state) const {
        state.counters["frames"] = frames;
        state.counters["meanMs"] = frames ? total / frames : 0;
        state.counters["worstMs"] = worst;
        // On a shared machine the worst frame also holds the time the process was not running.
        std::vector<double> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        state.counters["p99Ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
        state.counters["rasterShare"] = total > 0 ? raster / total : 0;
        state.counters["worstRasterMs"] = worstRaster;
    }
};

// The game scene on the deepest level, from a saved game in play, at height pixels (9:16).
struct Stage {
    // Before the engine, which tears down the kept services that point at it.
    PlayerProgress playerProgress;
    TestEngine engine;
    std::unique_ptr<Graphics> graphics;
    std::pair<int32_t, int32_t> level = DeepestLevel();
    FrameTimes times;

    explicit Stage(int height) {
        Log::SetQuiet(true);
        engine.UseTempDataFolder();
        graphics = Graphics::OpenHeadless(height * 9 / 16, height);
        EventSystem::Install();
        Scenes::Register("GameScene", [this](engine::Node* root) { GameScene::Build(root, playerProgress); });
        SaveDealtGame(playerProgress, level, 0);
        Scenes::Load("GameScene");
        for (int i = 0; i < 300 && !(Controller() && Controller()->IsPlaying()); ++i) Frame(false);
        // Let the opening settle (the backdrop fades in): the first frames draw everything and
        // prepare the pictures.
        for (int i = 0; i < 120; ++i) Frame(false);
    }
    ~Stage() { Runtime::Reset(); }

    GameController* Controller() const { return Scenes::CurrentRoot()->GetComponent<GameController>(); }

    // A frame; a tap or click handled in it (before) counts as part of it, as when the player's
    // input arrives at the start of a frame.
    void Frame(bool timed = true, const std::function<void()>& before = {}) {
        const auto start = Clock::now();
        if (before) before();
        Runtime::StepFrames(1, 1.0f / 60);
        FrameRenderer::Render(*graphics);
        const double ms = Ms(Clock::now() - start);
        if (!timed) return;
        const FrameStats& stats = graphics->Compositor().LastStats();
        times.Add(ms, stats.rasterMs);
        // TESSERA_SLOW_FRAME_MS=N prints every frame slower than N ms, with what it redrew.
        static const char* slow = std::getenv("TESSERA_SLOW_FRAME_MS");
        if (slow && ms > std::atof(slow))
            std::fprintf(stderr,
                         "frame %d: %.2f ms, raster %.2f; %d draws, %d replayed, %lld px in %d rects%s, "
                         "%lld px of the still layer, %d drawn direct\n",
                         times.frames, ms, stats.rasterMs, stats.ops, stats.drawn,
                         static_cast<long long>(stats.pixels), stats.rects, stats.full ? " (whole)" : "",
                         static_cast<long long>(stats.stillPixels), stats.direct);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool Tap(int32_t layer, int32_t cell) {
        Vector2 at;
        if (!Controller()->ScreenPointOfTile(layer, cell, &at)) return false;
        Controller()->OnBoardPressed(at);
        return true;
    }
};

const int SIZES[] = {960, 1920};

// A free tile flies to the tray, then the undo flies it home.
void BM_FramesTileFlights(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    GameController* c = stage.Controller();
    for (auto _ : state) {
        RTTilePtr tile = c->tileMapDataSource->Map()->GetUnlockTiles().front();
        stage.Frame(true, [&] { stage.Tap(tile->layerIndex, tile->cellIndex); });
        stage.Frames(29);
        stage.Frame(true, [&] { c->tileMapDataSource->Show(c->Session()->Undo(), {}); });
        stage.Frames(29);
        c->suspendTouchOnMap = false;
    }
    stage.times.Report(state);
    // The first tap after the level rests: the frame that would make the still layer whole had
    // the quiet frames before it not made it.
    state.counters["firstTapMs"] = stage.times.all.empty() ? 0 : stage.times.all.front();
}

// A whole game by the solver's picks a quarter second apart: flights, the tray making room,
// clears of three, and the level-completed popup at the end.
void BM_FramesWholeGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Stage stage(static_cast<int>(state.range(0)));
        GameController* c = stage.Controller();
        BoardSolver::Result plan = BoardSolver::Solve(*c->tileMapDataSource->Map());
        state.ResumeTiming();
        for (auto [layer, cell] : plan.picks) {
            stage.Frame(true, [&, layer = layer, cell = cell] { stage.Tap(layer, cell); });
            stage.Frames(14);
        }
        stage.Frames(120);
        state.PauseTiming();
        stage.times.Report(state);
        state.counters["won"] = c->gameCompleted ? 1 : 0;
        state.ResumeTiming();
    }
}

// The shuffle booster: its banner, every tile moving to its new place, the banner leaving.
void BM_FramesShuffle(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    GameController* c = stage.Controller();
    for (auto _ : state) {
        // Earlier runs in this process may have spent them: the popup offering more is not the shuffle.
        if (BoosterStock::Count(stage.playerProgress, BoosterStock::BONUS_KIND_SHUFFLE) == 0)
            BoosterStock::GrantVideoReward(stage.playerProgress, BoosterStock::BONUS_KIND_SHUFFLE);
        const int before = BoosterStock::Count(stage.playerProgress, BoosterStock::BONUS_KIND_SHUFFLE);
        stage.Frame(true, [&] { c->OnButtonShuffleClicked(); });
        if (BoosterStock::Count(stage.playerProgress, BoosterStock::BONUS_KIND_SHUFFLE) != before - 1)
            state.SkipWithError("no shuffle");
        stage.Frames(149);
    }
    stage.times.Report(state);
}

// The pause popup scaling in over the board, then closing.
void BM_FramesPausePopup(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    GameController* c = stage.Controller();
    for (auto _ : state) {
        stage.Frame(true, [&] { c->OnButtonPauseClicked(); });
        stage.Frames(39);
        stage.Frame(true, [&] { c->pause->OnButtonContinueClicked(); });
        stage.Frames(39);
    }
    stage.times.Report(state);
    // The first opening's click frame alone: the one that would read the panel's pictures and
    // texts had the frames before it not made them.
    state.counters["firstOpenMs"] = stage.times.all.empty() ? 0 : stage.times.all.front();
}

// The level at rest drawn whole every frame, as without partial redraws: what any frame that
// changes the whole board (a theme change, the shuffle's new pictures) costs.
void BM_FrameDrawnWhole(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    stage.graphics->Compositor().SetPartial(false);
    for (auto _ : state) stage.Frame();
    stage.times.Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int h : SIZES) b->Arg(h);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FramesTileFlights)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_FramesWholeGame)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_FramesShuffle)->Apply(Sizes)->Iterations(5);
BENCHMARK(BM_FramesPausePopup)->Apply(Sizes)->Iterations(5);
BENCHMARK(BM_FrameDrawnWhole)->Apply(Sizes)->Iterations(100);

}  // namespace
