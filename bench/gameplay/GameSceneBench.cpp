// The game scene's own work on the deepest shipped level: opening it from a saved game to its
// first drawn frame, one tap, and the frames of a whole game played by the solver's picks.
// The clock is simulated, so the timed waits of loading cost no wall time; what is measured is
// the stepping and the drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/gameplay/DeepestLevel.h"
#include "board/BoardSolver.h"
#include "board/TileDealer.h"
#include "content/PlayerProgress.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameController.h"
#include "gameplay/GameScene.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSelection.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Processor time of this thread: a frame's own work without the time the machine gave to others.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Stage {
    // Before the engine, which tears down the kept services that point at it.
    PlayerProgress playerProgress;
    TestEngine engine;
    std::unique_ptr<Graphics> graphics;
    std::pair<int32_t, int32_t> level = DeepestLevel();

    Stage() {
        Log::SetQuiet(true);
        engine.UseTempDataFolder();
        graphics = Graphics::OpenHeadless(540, 960);
        EventSystem::Install();
        Scenes::Register("GameScene", [this](engine::Node* root) { GameScene::Build(root, playerProgress); });
        // A saved game in play: dealt, with one match made.
        SaveDealtGame(playerProgress, level, 1);
    }
    ~Stage() { Runtime::Reset(); }

    GameController* Controller() const { return Scenes::CurrentRoot()->GetComponent<GameController>(); }

    // Steps until the board takes taps; answers the wall time of the steps.
    double OpenAndPlay() {
        double ms = 0;
        Scenes::Load("GameScene");
        for (int i = 0; i < 200; ++i) {
            auto start = Clock::now();
            Runtime::StepFrames(1, 1.0f / 60);
            ms += Ms(Clock::now() - start);
            if (Controller() && Controller()->IsPlaying()) break;
        }
        return ms;
    }
};

void BM_OpenDeepestSavedLevelToFirstFrame(benchmark::State& state) {
    Stage stage;
    double worst = 0, steps = 0, draws = 0;
    int runs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const double stepping = stage.OpenAndPlay();
        auto drawStart = Clock::now();
        FrameRenderer::Render(*stage.graphics);
        draws += Ms(Clock::now() - drawStart);
        steps += stepping;
        ++runs;
        worst = std::max(worst, Ms(Clock::now() - start));
    }
    // Our own work is the stepping: building the scene, reading the saved game, laying out
    // the board. Drawing is the renderer's.
    state.counters["stepMs"] = steps / runs;
    state.counters["drawMs"] = draws / runs;
    state.counters["worstMs"] = worst;
}
BENCHMARK(BM_OpenDeepestSavedLevelToFirstFrame)->Unit(benchmark::kMillisecond);

// A tap on a free tile: the model's move, the views, the checks, the tap guard; the tile goes
// back untimed.
void BM_TapHandled(benchmark::State& state) {
    Stage stage;
    stage.OpenAndPlay();
    GameController* c = stage.Controller();
    RTTileMap* map = c->tileMapDataSource->Map();
    for (auto _ : state) {
        state.PauseTiming();
        RTTilePtr tile = map->GetUnlockTiles().front();
        Vector2 at;
        c->ScreenPointOfTile(tile->layerIndex, tile->cellIndex, &at);
        state.ResumeTiming();
        c->OnBoardPressed(at);
        state.PauseTiming();
        c->tileMapDataSource->Show(c->Session()->Undo(), {});
        Runtime::StepFrames(30, 1.0f / 60);
        c->suspendTouchOnMap = false;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapHandled)->Unit(benchmark::kMicrosecond);

// Every frame of a whole game on the deepest level, the solver's picks a quarter second apart:
// the slowest frame is the figure that matters. A tap is handled in the frame it lands in, so
// its own work (the model, the views, the win's writes on the last match) counts with that
// frame's step. The counters say which frame was the slowest: the pick (0 = the first) and
// the frame after it.
void BM_FramesOfAWholeGame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        state.PauseTiming();
        stage.OpenAndPlay();
        GameController* c = stage.Controller();
        BoardSolver::Result plan = BoardSolver::Solve(*c->tileMapDataSource->Map());
        state.ResumeTiming();
        double worstStep = 0, worstFrame = 0, winFrame = 0, worstCpu = 0, winCpu = 0;
        int frames = 0, worstPick = -1, worstOffset = -1;
        bool won = false;
        for (size_t pick = 0; pick < plan.picks.size(); ++pick) {
            const auto [layer, cell] = plan.picks[pick];
            for (int f = 0; f < 15; ++f) {
                auto start = Clock::now();
                const double cpuStart = ThreadCpuMs();
                Vector2 at;
                if (f == 0 && c->ScreenPointOfTile(layer, cell, &at)) c->OnBoardPressed(at);
                Runtime::StepFrames(1, 1.0f / 60);
                const double step = Ms(Clock::now() - start);
                const double cpu = ThreadCpuMs() - cpuStart;
                worstCpu = std::max(worstCpu, cpu);
                FrameRenderer::Render(*stage.graphics);
                if (step > worstStep) {
                    worstStep = step;
                    worstPick = static_cast<int>(pick);
                    worstOffset = f;
                }
                if (c->gameCompleted && !won) {
                    winFrame = step;
                    winCpu = cpu;
                    won = true;
                }
                worstFrame = std::max(worstFrame, Ms(Clock::now() - start));
                ++frames;
            }
        }
        state.counters["frames"] = frames;
        state.counters["picks"] = static_cast<double>(plan.picks.size());
        state.counters["worstStepMs"] = worstStep;
        state.counters["worstStepPick"] = worstPick;
        state.counters["worstStepFrame"] = worstOffset;
        state.counters["winFrameMs"] = winFrame;
        state.counters["worstStepCpuMs"] = worstCpu;
        state.counters["winFrameCpuMs"] = winCpu;
        state.counters["worstFrameWithDrawMs"] = worstFrame;
        state.counters["won"] = c->gameCompleted ? 1 : 0;
    }
}
BENCHMARK(BM_FramesOfAWholeGame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
BENCHMARK_MAIN();
