// The frames of a popup opening over a scene (update plus draw), and what an idle screen
// costs once a toast has gone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "content/PlayerProgress.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/KeepObjectBuilder.h"
#include "ui_kit/PopupController.h"

using namespace engine;

namespace {

// A settings-sized popup: a panel, a ribbon title, six buttons with icons and labels.
Node* BuildScene(Node* root) {
    Node* canvas = UiBuilder::AddCanvas(root);
    UiBuilder::AddImage(canvas, "Background", "backgrounds/fruits", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    for (int i = 0; i < 12; ++i) {
        UiBuilder::AddButton(canvas, "SceneButton", "ui/round_blue", {0.5f, 0.5f},
                             {static_cast<float>(i % 4) * 220 - 330, static_cast<float>(i / 4) * 220 - 700},
                             {180, 190});
    }
    PopupController::Create(canvas);
    Image* panel = UiBuilder::AddImage(canvas, "Popup", "ui/panel", {0.5f, 0.5f}, {0, 0}, {800, 1000});
    panel->SetBorder(60, 60, 60, 60);
    UiBuilder::AddImage(panel->GetNode(), "Ribbon", "ui/ribbon", {0.5f, 1}, {0, -10}, {960, 220});
    UiBuilder::AddLabel(panel->GetNode(), "Title", "SETTINGS", "fonts/CherryBomb-Regular", 72,
                        Color(1, 1, 1, 1), {0.5f, 1}, {0, -20}, {660, 120});
    for (int i = 0; i < 6; ++i) {
        Button* b = UiBuilder::AddButton(panel->GetNode(), "Button", "ui/btn_green", {0.5f, 0.5f},
                                         {0, 250 - static_cast<float>(i) * 130}, {560, 110});
        UiBuilder::AddLabel(b->GetNode(), "Text", "Option " + std::to_string(i), "fonts/Quicksand-Bold", 44,
                            Color(1, 1, 1, 1), {0.5f, 0.5f}, {0, 0}, {500, 90});
    }
    panel->GetNode()->localScale = {0, 0};
    panel->GetNode()->SetActive(false);
    return panel->GetNode();
}

struct Fixture {
    // Before the engine, which tears down the kept services that point at it.
    PlayerProgress playerProgress;
    TestEngine engine;
    std::unique_ptr<Graphics> graphics;
    Node* popup = nullptr;

    explicit Fixture(int height, bool services = false) {
        Log::SetQuiet(true);
        engine.UseTempDataFolder();
        // The whole kept object of a run: sound, the house ad network, the device services.
        if (services) KeepObjectBuilder::Create(playerProgress);
        graphics = Graphics::OpenHeadless(height * 9 / 16, height);
        if (graphics) popup = BuildScene(Scenes::CurrentRoot());
    }
    void Frame() {
        Runtime::Step(1.0f / 60);
        FrameRenderer::Render(*graphics);
    }
};

// range(0): pixel height of the off-screen frame. The tiny one leaves our own work (updates,
// tweens, layout, draw calls); 960 adds the software rasteriser's.
void BM_PopupOpeningFrames(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    if (!f.graphics) {
        state.SkipWithError("no headless renderer");
        return;
    }
    f.Frame();
    double worst = 0;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        PopupController::ShowPopup(f.popup);
        // Every frame of the opening, then the closing, each timed on its own.
        for (int i = 0; i < 48; ++i) {
            if (i == 24) PopupController::ClosePopup(f.popup);
            const auto start = std::chrono::steady_clock::now();
            f.Frame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_PopupOpeningFrames)->Arg(64)->Arg(960)->Unit(benchmark::kMillisecond);

// Frames an idle screen asks for in the ten seconds after a toast has gone, with every
// service of the run in place (the ads loaded by then): render on demand means none.
void BM_IdleAfterToast(benchmark::State& state) {
    Fixture f(64, true);
    if (!f.graphics) {
        state.SkipWithError("no headless renderer");
        return;
    }
    int64_t wanted = 0;
    for (auto _ : state) {
        PopupController::ShowToastDialog("Oops... NO ADS FOUND", 2);
        for (int i = 0; i < 60 * 3; ++i) f.Frame();
        for (int i = 0; i < 60 * 10; ++i) {
            if (Runtime::WantsFrames()) ++wanted;
            Runtime::Step(1.0f / 60);
        }
    }
    state.counters["idle_frames_wanted"] = static_cast<double>(wanted);
}
BENCHMARK(BM_IdleAfterToast)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
