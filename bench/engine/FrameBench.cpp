// One frame of a busy screen on the headless renderer: 300 world sprites (a deep
// board of faces, pictures and shades) and 60 UI elements, update plus draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace {

// Builds the load in two halves under one root: 100 tiles of three sprites each, in four layers of
// 25, then 20 buttons that each carry an icon and a label.
void BuildBusyScene(Node* root) {
    auto* cam = root->CreateChild("Camera")->AddComponent<Camera>();
    cam->isMain = true;
    cam->orthographicSize = 9;
    const char* pictures[] = {"ui/tile_face", "tiles/fruits/00_apple", "ui/tile_shade"};
    Node* board = root->CreateChild("Board");
    for (int i = 0; i < 100; ++i) {
        Node* tile = board->CreateChild("Tile");
        const int layer = i / 25;
        // Each layer is a 5 by 5 grid, and odd layers shift half a step right. For i = 30: layer
        // 1, column 0, row 1, so x = -2.56 + 0.64 = -1.92 and y = -1.28.
        tile->localPosition = {static_cast<float>(i % 5 - 2) * 1.28f + 0.64f * static_cast<float>(layer % 2),
                               static_cast<float>((i % 25) / 5 - 2) * 1.28f};
        for (int k = 0; k < 3; ++k) {
            Node* child = tile->CreateChild("Part");
            auto* s = child->AddComponent<Sprite>();
            s->SetPicture(pictures[k]);
            // Faces and shades are larger than the 1.28 grid step, so neighbours in a layer
            // overlap and add overdraw.
            s->size = k == 1 ? Vector2{1, 1} : Vector2{1.4f, 1.52f};
            s->SetSortingLayer(SortingLayers::BoardLayer(layer));
            s->orderInLayer = k;
            if (k == 2) s->color.a = 0.4f;
        }
    }
    Node* canvas = UiBuilder::AddCanvas(root);
    for (int i = 0; i < 20; ++i) {
        // Five columns, four rows. For i = 7, x = 2 * 200 - 400 = 0 and y = 1 * 200 - 800 = -600.
        const float x = static_cast<float>(i % 5) * 200 - 400, y = static_cast<float>(i / 5) * 200 - 800;
        Button* b = UiBuilder::AddButton(canvas, "Button", "ui/round_blue", {0.5f, 0.5f}, {x, y}, {150, 160});
        UiBuilder::AddImage(b->GetNode(), "Icon", "ui/ic_hint", {0.5f, 0.5f}, {0, 0}, {80, 80});
        UiBuilder::AddLabel(b->GetNode(), "Count", std::to_string(i), "fonts/Quicksand-Bold", 40,
                            Color(1, 1, 1, 1), {1, 1}, {0, 0}, {60, 60});
    }
}

// range(0): pixel height of the off-screen frame (width 9:16). The full 960 shows
// the software rasteriser's cost; a tiny frame leaves mostly the engine's own work
// (updates, layout, sorting, draw calls).
void BM_FrameUpdateAndRender(benchmark::State& state) {
    Log::SetQuiet(true);
    TestEngine engine;
    const int height = static_cast<int>(state.range(0));
    std::string error;
    // Multiplying before dividing keeps the integer width exact: 960 gives 540, 96 gives 54.
    auto graphics = Graphics::OpenHeadless(height * 9 / 16, height, &error);
    if (!graphics) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildBusyScene(Scenes::CurrentRoot());
    // One untimed frame first, so work done only on the first frame stays out of the figures.
    Runtime::Step(1.0f / 60);
    FrameRenderer::Render(*graphics);
    for (auto _ : state) {
        Runtime::Step(1.0f / 60);
        FrameRenderer::Render(*graphics);
    }
    // Runs while graphics and engine still exist; both are destroyed on return.
    Runtime::Reset();
}
// 54 x 96 has a hundredth of the pixels of 540 x 960.
BENCHMARK(BM_FrameUpdateAndRender)->Arg(960)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
