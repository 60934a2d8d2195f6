// In software only the changed part of a frame is drawn again, over a still layer of what
// did not move. Every frame of these small animated scenes must come out pixel for pixel as
// the same frame drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCompositor.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ScaledTextures.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

// The main camera at 100 pixels per unit on the 960-pixel-high screen.
Camera* MainCamera(Node* root) {
    auto* cam = root->CreateChild("Camera")->AddComponent<Camera>();
    cam->isMain = true;
    cam->orthographicSize = 4.8f;
    return cam;
}

// A board-like stack: faces with pictures and half-transparent shades on four layers,
// neighbours overlapping at their edges.
std::vector<Node*> Stack(Node* root) {
    std::vector<Node*> tiles;
    for (int i = 0; i < 24; ++i) {
        const int layer = i / 8;
        Node* tile = root->CreateChild("Tile");
        tile->localPosition = {
            static_cast<float>(i % 4) * 1.2f - 1.8f + 0.6f * static_cast<float>(layer % 2),
            static_cast<float>((i % 8) / 4) * 1.3f - 0.6f + 0.65f * static_cast<float>(layer)};
        const char* pictures[] = {"ui/tile_face", "tiles/fruits/00_apple", "ui/tile_shade"};
        for (int k = 0; k < 3; ++k) {
            auto* s = tile->CreateChild("Part")->AddComponent<Sprite>();
            s->SetPicture(pictures[k]);
            s->size = k == 1 ? Vector2{1, 1} : Vector2{1.4f, 1.52f};
            s->SetSortingLayer(SortingLayers::BoardLayer(layer));
            s->orderInLayer = (i % 8) * 4 + k;
            if (k == 2) s->color.a = 0.35f;
        }
        tiles.push_back(tile);
    }
    return tiles;
}

void SetLayer(Node* tile, const std::string& layer) {
    for (size_t i = 0; i < tile->ChildCount(); ++i)
        tile->Child(i)->GetComponent<Sprite>()->SetSortingLayer(layer);
}

struct Scenario {
    const char* name;
    // Builds the scene and answers what changes it before frame f.
    std::function<std::function<void(int)>(Node* root, Node* canvas)> build;
};

const Scenario SCENARIOS[] = {
    {"a tile flies over the stack, shrinking, then lands",
     [](Node* root, Node*) -> std::function<void(int)> {
         auto tiles = Stack(root);
         Node* flying = tiles[5];
         return [flying](int f) {
             if (f == 2) SetLayer(flying, SortingLayers::TOP_MOST);
             if (f >= 2 && f < 14) {
                 flying->localPosition = flying->localPosition + Vector2{0.13f, -0.31f};
                 const float s = 1 - 0.02f * static_cast<float>(f);
                 flying->localScale = {s, s};
             }
         };
     }},
    {"the stack settles, its still layer is made in the quiet frames, then a tile is lifted",
     [](Node* root, Node*) -> std::function<void(int)> {
         auto tiles = Stack(root);
         return [tiles](int f) {
             if (f < 3) {
                 for (Node* tile : tiles) tile->localPosition = tile->localPosition + Vector2{0, -0.05f};
             }
             if (f == 15) SetLayer(tiles[9], SortingLayers::TOP_MOST);
             if (f == 17) tiles[9]->localPosition = tiles[9]->localPosition + Vector2{0.3f, 0.2f};
         };
     }},
    {"a tile is lifted in place and put back, its shade fading",
     [](Node* root, Node*) -> std::function<void(int)> {
         auto tiles = Stack(root);
         Node* lifted = tiles[9];
         Sprite* shade = tiles[2]->Child(2)->GetComponent<Sprite>();
         return [lifted, shade](int f) {
             if (f == 1) SetLayer(lifted, SortingLayers::TOP_MOST);
             if (f == 6) SetLayer(lifted, SortingLayers::BoardLayer(1));
             if (f >= 3 && f < 9) shade->color.a = 0.35f - 0.05f * static_cast<float>(f - 3);
             if (f == 9) shade->GetNode()->SetActive(false);
         };
     }},
    {"every tile moves at once, one shakes",
     [](Node* root, Node*) -> std::function<void(int)> {
         auto tiles = Stack(root);
         return [tiles](int f) {
             if (f < 2 || f > 8) return;
             for (size_t i = 0; i < tiles.size(); ++i) {
                 tiles[i]->localPosition =
                     tiles[i]->localPosition + Vector2{i % 2 ? 0.07f : -0.05f, i % 3 ? 0.04f : -0.06f};
             }
             tiles[3]->localRotation = f % 2 ? 8.0f : -8.0f;
         };
     }},
    {"a popup scales in over a fading backdrop and closes",
     [](Node* root, Node* canvas) -> std::function<void(int)> {
         Stack(root);
         Node* popup = UiBuilder::AddStretched(canvas, "Popup");
         auto* group = popup->AddComponent<CanvasGroup>();
         Image* backdrop = UiBuilder::AddImage(popup, "Backdrop", "", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
         backdrop->color = Color(0, 0, 0, 0);
         Image* panel = UiBuilder::AddImage(popup, "Panel", "ui/panel", {0.5f, 0.5f}, {0, 0}, {700, 900});
         panel->SetBorder(60, 60, 60, 60);
         UiBuilder::AddLabel(panel->GetNode(), "Title", "Paused", "fonts/CherryBomb-Regular", 80,
                             Color(1, 1, 1, 1), {0.5f, 1}, {0, -100}, {600, 120});
         return [group, backdrop, panel](int f) {
             if (f < 10) {
                 backdrop->color.a = 0.07f * static_cast<float>(f);
                 const float s = 0.1f * static_cast<float>(f);
                 panel->GetNode()->localScale = {s, s};
             }
             if (f >= 14) group->alpha = 1 - 0.2f * static_cast<float>(f - 13);
             if (f == 19) group->GetNode()->SetActive(false);
         };
     }},
    {"a photo fades out over the stack and back in",
     [](Node* root, Node*) -> std::function<void(int)> {
         Stack(root);
         auto* photo = root->CreateChild("Photo")->AddComponent<Sprite>();
         photo->SetPicture("backgrounds/fruits");
         photo->size = {3, 5};
         photo->SetSortingLayer(SortingLayers::TOP_MOST);
         return [photo](int f) {
             const float t = static_cast<float>(f < 11 ? f : 21 - f) / 10.0f;
             photo->color.a = 1 - t;
         };
     }},
    {"a clipped list scrolls, a count changes and sparkles burst",
     [](Node* root, Node* canvas) -> std::function<void(int)> {
         Stack(root);
         Node* view = UiBuilder::AddPanel(canvas, "View", {0.5f, 0.5f}, {0, 300}, {600, 500});
         view->AddComponent<RectMask>();
         Node* content = UiBuilder::AddPanel(view, "Content", {0.5f, 0.5f}, {0, 0}, {600, 1500});
         for (int i = 0; i < 6; ++i) {
             UiBuilder::AddImage(content, "Row", "ui/btn_blue", {0.5f, 0.5f}, {0, 600 - 240.0f * i},
                                 {500, 200});
         }
         Label* count = UiBuilder::AddLabel(canvas, "Count", "0", "fonts/Quicksand-Bold", 60,
                                            Color(1, 1, 1, 1), {0.5f, 0}, {0, 200}, {300, 100});
         auto* sparkle =
             root->CreateChild("Sparkle")->AddComponent<ParticleEmitter>(ParticlePresets::ClearSparkle());
         sparkle->sortingLayer = SortingLayers::IdOf(SortingLayers::TOP_MOST);
         return [content, count, sparkle](int f) {
             content->localPosition = content->localPosition + Vector2{0, 37};
             if (f % 4 == 0) count->text = std::to_string(f);
             if (f == 3) sparkle->Play();
         };
     }},
};

class PartialRedrawTest : public RenderFixture, public ::testing::WithParamInterface<size_t> {
  protected:
    // Differing pixels between the partial frame and the same frame drawn whole.
    int Differences(std::string* where) {
        FrameRenderer::Render(*graphics);
        const std::vector<uint32_t> partial = graphics->ReadFrame();
        FrameRenderer::Record(*graphics);
        graphics->Compositor().DrawReference(graphics->Frame());
        const std::vector<uint32_t> whole = graphics->ReadFrame();
        int differ = 0;
        for (size_t i = 0; i < partial.size() && i < whole.size(); ++i) {
            // The screen's alpha channel never shows.
            if ((partial[i] & 0xFFFFFFu) == (whole[i] & 0xFFFFFFu)) continue;
            if (differ++ == 0) {
                *where = "first at " + std::to_string(i % static_cast<size_t>(width_)) + "," +
                         std::to_string(i / static_cast<size_t>(width_));
            }
        }
        return differ;
    }
};

TEST_P(PartialRedrawTest, EveryFrameMatchesTheWholeFrame) {
    const Scenario& scenario = SCENARIOS[GetParam()];
    Camera* cam = MainCamera(Root());
    cam->backgroundColor = Color(0.98f, 0.85f, 0.7f, 1);
    auto* backdrop = Root()->CreateChild("Background")->AddComponent<Sprite>();
    backdrop->SetPicture("backgrounds/fruits");
    backdrop->size = {6, 10};
    backdrop->orderInLayer = -1000;
    auto change = scenario.build(Root(), Canvas());
    ASSERT_TRUE(graphics->Compositor().Partial());
    int partialFrames = 0;
    for (int f = 0; f < 22; ++f) {
        change(f);
        Step();
        std::string where;
        EXPECT_EQ(Differences(&where), 0) << scenario.name << ", frame " << f << ": " << where;
        const FrameStats& stats = graphics->Compositor().LastStats();
        if (!stats.full && stats.pixels < 540 * 960) ++partialFrames;
        // Where nothing asks for a frame the window's loop goes to sleep and lets the stretched
        // copies go: the next change must draw the same without them.
        if (Runtime::SecondsUntilFrameNeeded() < 0) graphics->Rest();
    }
    // The scenes must have exercised the partial path, not only whole frames.
    EXPECT_GT(partialFrames, 5) << scenario.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PartialRedrawTest, ::testing::Range<size_t>(0, std::size(SCENARIOS)));

}  // namespace

// A still screen draws nothing; a moving sprite redraws about its own area, not the screen;
// an uncovered window draws everything once.
class FrameCostTest : public RenderFixture {};

TEST_F(FrameCostTest, OnlyTheChangedAreaIsDrawnAgain) {
    MainCamera(Root());
    Stack(Root());
    Node* mover = Root()->CreateChild("Mover");
    auto* s = mover->AddComponent<Sprite>(graphics->Textures().White());
    s->size = {0.5f, 0.5f};
    s->SetSortingLayer(SortingLayers::TOP_MOST);
    FrameCompositor& compositor = graphics->Compositor();
    FrameRenderer::Render(*graphics);
    EXPECT_TRUE(compositor.LastStats().full);
    // Pictures shown larger than they are held are read again once they have rested a few frames.
    for (int i = 0; i < 3; ++i) FrameRenderer::Render(*graphics);
    FrameRenderer::Render(*graphics);
    EXPECT_EQ(compositor.LastStats().pixels, 0);
    EXPECT_TRUE(compositor.Changed().empty());

    mover->localPosition = {0.2f, 0};
    FrameRenderer::Render(*graphics);
    // 50 pixels square moved by 20: about 70 x 50 with the margins.
    EXPECT_GT(compositor.LastStats().pixels, 0);
    EXPECT_LT(compositor.LastStats().pixels, 80 * 60);

    graphics->InvalidateFrame();
    FrameRenderer::Render(*graphics);
    EXPECT_TRUE(compositor.LastStats().full);
    EXPECT_EQ(compositor.LastStats().pixels, 540 * 960);
}

// After a whole frame (the window uncovered) nothing is in the still layer. Once everything has
// rested long enough, the frames the layer needs are asked for and it is made in them, a band a
// frame, so the first change after the rest draws only what it changes; then the game goes idle.
TEST_F(FrameCostTest, TheStillLayerIsMadeInTheQuietFramesAfterARestNotInTheNextChange) {
    MainCamera(Root());
    auto tiles = Stack(Root());
    FrameCompositor& compositor = graphics->Compositor();
    // Pictures shown larger than they are held are read again once they have rested a few frames.
    for (int f = 0; f < 8; ++f) {
        Step();
        FrameRenderer::Render(*graphics);
    }
    graphics->InvalidateFrame();
    Step();
    FrameRenderer::Render(*graphics);
    ASSERT_TRUE(compositor.LastStats().full);
    int asked = 0;
    int64_t mostInAFrame = 0, made = 0;
    while (Runtime::SecondsUntilFrameNeeded() == 0 && asked < 40) {
        Step();
        FrameRenderer::Render(*graphics);
        ++asked;
        EXPECT_EQ(compositor.LastStats().pixels, 0) << "nothing on screen changes";
        mostInAFrame = std::max(mostInAFrame, compositor.LastStats().stillPixels);
        made += compositor.LastStats().stillPixels;
    }
    EXPECT_LT(asked, 40) << "the frames never stop";
    EXPECT_EQ(made, 540 * 960) << "the layer is made whole, once";
    EXPECT_LE(mostInAFrame, 540 * 960 / 4);

    SetLayer(tiles[9], SortingLayers::TOP_MOST);
    Step();
    FrameRenderer::Render(*graphics);
    EXPECT_GT(compositor.LastStats().pixels, 0);
    EXPECT_LT(compositor.LastStats().stillPixels, 540 * 960 / 8) << "the first change made the layer again";
}

// A picture drawn at a steady size is stretched once, on its second frame, and then copied; one
// that changes size is drawn straight from its pixels, and sizes it passes through are let go
// again instead of filling the memory.
TEST_F(FrameCostTest, StretchedPicturesArePreparedOnceAndPassingSizesLetGo) {
    MainCamera(Root());
    Node* steady = Root()->CreateChild("Steady");
    steady->AddComponent<Sprite>()->SetPicture("ui/tile_face");
    steady->localScale = {0.6f, 0.6f};
    Node* pulsing = Root()->CreateChild("Pulsing");
    pulsing->AddComponent<Sprite>()->SetPicture("ui/coin");
    pulsing->localPosition = {2, 2};
    ScaledTextures& scaled = *graphics->Compositor().Scaled();
    FrameRenderer::Render(*graphics);
    EXPECT_EQ(scaled.Made(), 0);
    FrameRenderer::Render(*graphics);
    const int64_t made = scaled.Made();
    EXPECT_GE(made, 1);
    for (int f = 0; f < 100; ++f) {
        pulsing->localScale = {0.5f + 0.004f * static_cast<float>(f), 0.5f + 0.004f * static_cast<float>(f)};
        steady->localPosition = {static_cast<float>(f % 3) * 0.01f, 0};
        FrameRenderer::Render(*graphics);
    }
    // The steady face was made once; a pulse size held for two frames was made once, and most
    // are gone again.
    EXPECT_LE(scaled.Made(), made + 101);
    EXPECT_LT(scaled.Count(), 70u);
}

// A stretch of pixels nobody draws any more goes at once, not when the budget runs out: the
// picture read again at another size (its pixels changed), or a picture of the game's own (a
// text, a snapshot) let go with its node.
TEST_F(FrameCostTest, StretchesOfPixelsNoLongerHeldGoAtOnce) {
    MainCamera(Root());
    Node* face = Root()->CreateChild("Face");
    Sprite* sprite = face->AddComponent<Sprite>();
    sprite->SetPicture("ui/tile_face");
    face->localScale = {0.6f, 0.6f};
    ScaledTextures& scaled = *graphics->Compositor().Scaled();
    // Long enough for the picture to be read again at the size it rests at, and stretched.
    auto settle = [&] {
        for (int f = 0; f < 6; ++f) FrameRenderer::Render(*graphics);
    };
    settle();
    ASSERT_EQ(scaled.Count(), 1u);
    sprite->texture->Touch();
    settle();
    EXPECT_EQ(scaled.Count(), 1u) << "the stretch of the old pixels stayed beside the new one";
    face->Destroy();
    Step();

    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 90, 70, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, 0xff3080c0u);
    Node* own = Root()->CreateChild("Own");
    own->AddComponent<Sprite>()->texture = graphics->Textures().FromSurface(pixels, "own");
    SDL_FreeSurface(pixels);
    own->localScale = {1.7f, 1.7f};
    settle();
    const size_t withOwn = scaled.Count();
    EXPECT_GE(withOwn, 1u);
    own->Destroy();
    Step();
    FrameRenderer::Render(*graphics);
    EXPECT_EQ(scaled.Count(), withOwn - 1) << "the stretch of a picture nobody holds stayed";
}

// A picture that grew and came to rest is drawn smooth without anything else moving: the frames
// that takes are asked for, and then the game goes idle again.
TEST_F(FrameCostTest, APictureComingToRestAsksForTheFramesThatDrawItSmooth) {
    MainCamera(Root());
    Node* growing = Root()->CreateChild("Growing");
    growing->AddComponent<Sprite>()->SetPicture("backgrounds/fruits");
    ScaledTextures& scaled = *graphics->Compositor().Scaled();
    for (int f = 0; f < 6; ++f) {
        growing->localScale = {0.4f + 0.05f * static_cast<float>(f), 0.4f + 0.05f * static_cast<float>(f)};
        Step();
        FrameRenderer::Render(*graphics);
    }
    const int64_t made = scaled.Made();
    int asked = 0;
    while (Runtime::SecondsUntilFrameNeeded() == 0 && asked < 40) {
        Step();
        FrameRenderer::Render(*graphics);
        ++asked;
    }
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, 40) << "the frames never stop";
    EXPECT_GT(scaled.Made(), made) << "the resting size was never stretched";
    EXPECT_LT(Runtime::SecondsUntilFrameNeeded(), 0);
}

// The blends the compositor does by hand (flat colours, photos at part strength, tints put into
// the pixels) come out as the rasteriser's own do, to a level of rounding.
TEST_F(FrameCostTest, BlendsDoneByHandMatchTheRasterisersOwn) {
    MainCamera(Root());
    Stack(Root());
    auto* photo = Root()->CreateChild("Photo")->AddComponent<Sprite>();
    photo->SetPicture("backgrounds/fruits");
    photo->size = {3, 5};
    photo->color.a = 0.45f;
    photo->SetSortingLayer(SortingLayers::TOP_MOST);
    Image* veil = UiBuilder::AddImage(Canvas(), "Veil", "", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    veil->color = Color(0.1f, 0, 0.2f, 0.4f);
    // At rest: pictures drawn larger than held are read again after three frames, and stretched
    // ones drawn smooth once their size has held for a few frames.
    for (int frame = 0; frame < 8; ++frame) FrameRenderer::Render(*graphics);
    const std::vector<uint32_t> byHand = graphics->ReadFrame();
    FrameCompositor plain(graphics->Renderer(), false, SDL_PIXELFORMAT_ARGB8888);
    plain.DrawReference(graphics->Frame());
    const std::vector<uint32_t> own = graphics->ReadFrame();
    ASSERT_EQ(byHand.size(), own.size());
    int apart = 0, worst = 0;
    for (size_t i = 0; i < own.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int d = std::abs(static_cast<int>((byHand[i] >> shift) & 255) -
                                   static_cast<int>((own[i] >> shift) & 255));
            worst = std::max(worst, d);
            apart += d > 2 ? 1 : 0;
        }
    }
    EXPECT_EQ(apart, 0) << "worst channel difference " << worst;
}
