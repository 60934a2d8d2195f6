// The work a scene's closed popups are made ahead with, in the frames where nothing moves: many
// popups full of texts, on a tiny screen so that rasterising costs little and the walk over the
// panels shows. Each spare frame spends about 2 ms; the total and the frames it takes should grow
// with the number of texts, not with its square.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/PopupController.h"

using namespace engine;

namespace {

// range(0): closed popups, each with 50 texts of its own.
void BM_MakeAheadOfManyPopups(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    double total = 0, worst = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TestEngine engine;
        Log::SetQuiet(true);
        engine.UseTempDataFolder();
        std::unique_ptr<Graphics> graphics = Graphics::OpenHeadless(36, 64);
        if (!graphics) {
            state.SkipWithError("no headless renderer");
            return;
        }
        Node* canvas = UiBuilder::AddCanvas(Scenes::CurrentRoot());
        PopupController* popups = PopupController::Create(canvas);
        for (int p = 0; p < panels; ++p) {
            Node* panel = UiBuilder::AddPanel(canvas, "Popup", {0.5f, 0.5f}, {0, 0}, {800, 1000});
            for (int t = 0; t < 50; ++t) {
                UiBuilder::AddLabel(panel, "Row", "Row " + std::to_string(p * 50 + t), "fonts/Quicksand-Bold",
                                    40, Color(1, 1, 1, 1), {0.5f, 0.5f},
                                    {0, 400 - 16.0f * static_cast<float>(t)}, {600, 60});
            }
            panel->localScale = {0, 0};
            panel->SetActive(false);
        }
        state.ResumeTiming();
        for (int i = 0; i < 100000 && (i < 2 || popups->Preparing()); ++i) {
            const auto start = std::chrono::steady_clock::now();
            Runtime::Step(1.0f / 60);
            FrameRenderer::Render(*graphics);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            worst = std::max(worst, ms);
            ++frames;
        }
        state.PauseTiming();
        Runtime::Reset();
        graphics.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["texts"] = panels * 50;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["total_ms"] = total / runs;
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_MakeAheadOfManyPopups)->Arg(4)->Arg(16)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
