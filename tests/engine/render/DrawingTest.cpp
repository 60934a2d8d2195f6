#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/ScratchFolder.h"

using namespace engine;

namespace {

const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};

void ExpectColor(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.06f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.06f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.06f) << where;
}

}  // namespace

class DrawingTest : public RenderFixture {
  protected:
    Camera* MainCamera() {
        auto* cam = Root()->CreateChild("Camera")->AddComponent<Camera>();
        cam->isMain = true;
        cam->orthographicSize = 4.8f;  // 100 pixels per unit on a 960-pixel-high screen
        return cam;
    }
    Sprite* Square(Node* parent, Vector2 position, Color color, const std::string& layer, int order = 0) {
        Node* n = parent->CreateChild("Square");
        n->localPosition = position;
        auto* s = n->AddComponent<Sprite>(graphics->Textures().White());
        s->size = {1, 1};
        s->color = color;
        s->SetSortingLayer(layer);
        s->orderInLayer = order;
        return s;
    }
    Color Pixel(Vector2 screen) const {
        return graphics->PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    void Render() { FrameRenderer::Render(*graphics); }
};

TEST_F(DrawingTest, SpritesGoBySortingLayerThenOrderThenHierarchy) {
    Camera* cam = MainCamera();
    const Vector2 centre = cam->WorldToScreen({0, 0});
    // Created first but on the top-most layer: drawn last.
    Square(Root(), {0, 0}, RED, SortingLayers::TOP_MOST);
    Square(Root(), {0, 0}, GREEN, SortingLayers::BoardLayer(3));
    Square(Root(), {0, 0}, BLUE, SortingLayers::BoardLayer(2), 99);
    Render();
    ExpectColor(Pixel(centre), RED, "top-most over board layers");

    // Within one layer, order in layer decides, then the later node.
    Square(Root(), {2, 0}, GREEN, SortingLayers::DEFAULT, 5);
    Square(Root(), {2, 0}, BLUE, SortingLayers::DEFAULT, 1);
    Square(Root(), {-2, 0}, GREEN, SortingLayers::DEFAULT);
    Square(Root(), {-2, 0}, BLUE, SortingLayers::DEFAULT);
    Render();
    ExpectColor(Pixel(cam->WorldToScreen({2, 0})), GREEN, "higher order");
    ExpectColor(Pixel(cam->WorldToScreen({-2, 0})), BLUE, "later sibling");
    // A pixel just outside a 1-unit square is background.
    ExpectColor(Pixel(cam->WorldToScreen({0.6f, 0.6f})), Color(0, 0, 0, 1), "outside");

    // Moving a sprite to another layer changes the picture at once.
    Sprite* back = Square(Root(), {1.5f, 2}, GREEN, SortingLayers::BoardLayer(1));
    Square(Root(), {1.5f, 2}, BLUE, SortingLayers::BoardLayer(0));
    back->SetSortingLayer(SortingLayers::DEFAULT);
    Render();
    ExpectColor(Pixel(cam->WorldToScreen({1.5f, 2})), BLUE, "after the layer change");
}

TEST_F(DrawingTest, UnknownSortingLayerFallsBackToDefaultWithALogLine) {
    Sprite* s = Square(Root(), {0, 0}, RED, "NoSuchLayer");
    EXPECT_EQ(s->SortingLayerName(), SortingLayers::DEFAULT);
    EXPECT_TRUE(Log::Contains("NoSuchLayer"));
}

TEST_F(DrawingTest, UiDrawsOverTheWorldAndKeptCanvasOverTheScene) {
    MainCamera();
    Square(Root(), {0, 0}, RED, SortingLayers::TOP_MOST);
    UiBuilder::AddImage(Canvas(), "scene ui", "", {0.5f, 0.5f}, {0, 0}, {200, 200}, GREEN);
    Render();
    ExpectColor(Pixel(At(540, 960)), GREEN, "canvas over world");

    Node* kept = UiBuilder::AddCanvas(Scenes::KeptRoot(), "popups");
    UiBuilder::AddImage(kept, "popup", "", {0.5f, 0.5f}, {0, 0}, {100, 100}, BLUE);
    Render();
    ExpectColor(Pixel(At(540, 960)), BLUE, "kept canvas over scene canvas");
    ExpectColor(Pixel(At(540 + 80, 960)), GREEN, "scene canvas around the popup");
}

TEST_F(DrawingTest, GroupAlphaAndColourAlphaFade) {
    Image* image =
        UiBuilder::AddImage(Canvas(), "panel", "", {0.5f, 0.5f}, {0, 0}, {400, 400}, Color(1, 1, 1, 1));
    auto* group = Canvas()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Render();
    ExpectColor(Pixel(At(540, 960)), Color(0.5f, 0.5f, 0.5f, 1), "half a group");

    // The tween helpers reach their targets on the simulated clock.
    UiTweens::GroupFade(group, 1, 0.2f);
    UiTweens::Fade(image, 0, 0.2f);
    Step(6);
    EXPECT_GT(image->color.a, 0);
    Step(7);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(image->color.a, 0);
    Render();
    ExpectColor(Pixel(At(540, 960)), Color(0, 0, 0, 1), "faded out");

    auto* rt = image->Rect();
    UiTweens::Size(rt, {100, 50}, 0.1f);
    Step(7);
    EXPECT_EQ(rt->Size(), Vector2(100, 50));
}

TEST_F(DrawingTest, MissingPictureLogsOnceAndDrawsAPlaceholder) {
    auto missing = Texture::Load("nowhere/missing_picture");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsPlaceholder());
    EXPECT_EQ(Texture::Load("nowhere/missing_picture"), missing);
    int lines = 0;
    for (const auto& l : Log::History()) lines += l.find("nowhere/missing_picture") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // Names that climb out of the resources are refused the same way.
    EXPECT_TRUE(Texture::Load("../../etc/passwd")->IsPlaceholder());

    auto real = Texture::Load("ui/coin");
    EXPECT_FALSE(real->IsPlaceholder());
    EXPECT_EQ(real->Width(), 128);

    Image* image =
        UiBuilder::AddImage(Canvas(), "icon", "nowhere/missing_picture", {0.5f, 0.5f}, {0, 0}, {256, 256});
    ASSERT_TRUE(image->texture->IsPlaceholder());
    Render();
    // The checks are loud magenta and near-black: never the background.
    const Color a = Pixel(At(540 - 100, 960 - 100));
    const Color b = Pixel(At(540 - 100 + 64, 960 - 100));
    EXPECT_NE(a, b);
    EXPECT_TRUE((a.r > 0.9f && a.b > 0.9f && a.g < 0.1f) || (b.r > 0.9f && b.b > 0.9f && b.g < 0.1f));
}

// A page starts the game before all its files are there: a picture or a font asked for before
// its file arrived is looked for again once the platform says everything is here.
TEST_F(DrawingTest, PicturesAndFontsAskedForBeforeTheyArriveAreFoundAfterwards) {
    namespace fs = std::filesystem;
    const std::string shipped = Resources::Root();
    const fs::path later = fs::temp_directory_path() / ("tessera_later_" + std::to_string(::getpid()));
    fs::remove_all(later);
    fs::create_directories(later / "ui");
    fs::create_directories(later / "fonts");
    fs::copy_file(fs::path(shipped) / "ui" / "coin.png", later / "ui" / "coin.png");
    Resources::SetRoot(later.string());
    Resources::ExpectLater({"pictures/late.png", "fonts/Late.ttf"});

    auto before = Texture::Load("pictures/late");
    EXPECT_TRUE(before->IsPlaceholder());
    EXPECT_FALSE(FontCache::Shared().Has("fonts/Late", U'A'));
    EXPECT_FALSE(Texture::Load("ui/coin")->IsPlaceholder());

    fs::create_directories(later / "pictures");
    fs::copy_file(fs::path(shipped) / "ui" / "coin.png", later / "pictures" / "late.png");
    fs::copy_file(fs::path(shipped) / "fonts" / "Quicksand-Bold.ttf", later / "fonts" / "Late.ttf");
    // Until the platform says so, what was found missing stays missing.
    EXPECT_TRUE(Texture::Load("pictures/late")->IsPlaceholder());
    EXPECT_FALSE(FontCache::Shared().Has("fonts/Late", U'A'));

    Resources::AllArrived();
    auto after = Texture::Load("pictures/late");
    EXPECT_FALSE(after->IsPlaceholder());
    EXPECT_EQ(after->Width(), 128);
    EXPECT_TRUE(FontCache::Shared().Has("fonts/Late", U'A'));
    EXPECT_TRUE(before->IsPlaceholder()) << "a holder keeps what it had until it loads again";

    Resources::SetRoot(shipped);
    fs::remove_all(later);
}

TEST_F(DrawingTest, SecondCameraRendersItsBoardIntoATextureShownByAnImage) {
    // The main camera looks at the very spot of the tutorial board.
    Camera* main = MainCamera();
    main->GetNode()->localPosition = {100, -2};
    // The tutorial board sits far away under its own camera.
    Node* tutorial = Root()->CreateChild("Tutorial");
    tutorial->localPosition = {100, 0};
    Node* camNode = tutorial->CreateChild("TutCamera");
    auto* tutCam = camNode->AddComponent<Camera>();
    tutCam->orthographicSize = 1;
    ASSERT_TRUE(tutCam->CreateTarget(100, 100));
    tutCam->cullingRoot = tutorial->Ref();
    Square(tutorial, {0, 0}, RED, SortingLayers::DEFAULT);
    // A sprite of the main world at the same place stays out of the texture.
    Square(Root(), {100, 0}, GREEN, SortingLayers::DEFAULT, -1);

    Image* shown = UiBuilder::AddImage(Canvas(), "TutorialView", "", {0.5f, 0.5f}, {0, -600}, {400, 400});
    shown->texture = tutCam->targetTexture;
    Render();
    // The square covers the middle half of the texture: red in the middle, clear at the rim.
    ExpectColor(Pixel(At(540, 960 + 600)), RED, "texture centre");
    ExpectColor(Pixel(At(540 - 180, 960 + 600)), Color(0, 0, 0, 1), "texture rim");
    // The main camera does not draw the tutorial board a second time: its own green shows.
    ExpectColor(Pixel(main->WorldToScreen({100, 0})), GREEN, "main view");
    EXPECT_EQ(WorldRenderer::LastDrawCount(), 2);
}

TEST_F(DrawingTest, ParticlesPlayStopAndKeepFramesComingWhileAlive) {
    MainCamera();
    auto* p = Root()->CreateChild("Sparkle")->AddComponent<ParticleEmitter>();
    p->burst = 20;
    p->rate = 30;
    p->minLifetime = p->maxLifetime = 0.5f;
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    EXPECT_EQ(p->Particles().size(), 20u);
    Step(30);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_GE(p->Particles().size(), 10u);
    p->Stop();
    Step(1);
    EXPECT_TRUE(Runtime::WantsFrames());
    Step(40);
    EXPECT_FALSE(p->IsAlive());
    Step(1);
    EXPECT_FALSE(Runtime::WantsFrames());

    p->duration = 0.2f;
    p->Play();
    Step(20);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    p->Stop(true);
    EXPECT_TRUE(p->Particles().empty());
}

TEST_F(DrawingTest, UnderReducedMotionAnEmitterKeepsItsClockAndShowsNothing) {
    MainCamera();
    Settings::SetInt(Motion::PREF_REDUCED_MOTION, 1);
    auto* p = Root()->CreateChild("Sparkle")->AddComponent<ParticleEmitter>();
    p->burst = 20;
    p->rate = 30;
    p->duration = 0.2f;
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    Step(6);
    EXPECT_TRUE(p->Particles().empty());
    Step(10);
    EXPECT_FALSE(p->IsPlaying()) << "its duration runs out as ever";
    Settings::DeleteKey(Motion::PREF_REDUCED_MOTION);
    p->Play();
    EXPECT_EQ(p->Particles().size(), 20u);
}

TEST_F(DrawingTest, ParticleDefinitionsStartFromTheEmittersDefaults) {
    // A plain definition changes nothing, so presets only list what makes them different.
    const ParticleEmitter plain;
    ParticleEmitter configured;
    configured.Configure(ParticleDef{});
    EXPECT_EQ(configured.texture, nullptr);
    EXPECT_EQ(configured.startColor, plain.startColor);
    EXPECT_EQ(configured.endColor, plain.endColor);
    EXPECT_EQ(Vector2(configured.startSize, configured.endSize), Vector2(plain.startSize, plain.endSize));
    EXPECT_EQ(Vector2(configured.rate, static_cast<float>(configured.burst)),
              Vector2(plain.rate, static_cast<float>(plain.burst)));
    EXPECT_EQ(Vector2(configured.minLifetime, configured.maxLifetime),
              Vector2(plain.minLifetime, plain.maxLifetime));
    EXPECT_EQ(Vector2(configured.minSpeed, configured.maxSpeed), Vector2(plain.minSpeed, plain.maxSpeed));
    EXPECT_EQ(Vector2(configured.minAngle, configured.maxAngle), Vector2(plain.minAngle, plain.maxAngle));
    EXPECT_EQ(configured.spawnArea, plain.spawnArea);
    EXPECT_EQ(configured.gravity, plain.gravity);
    EXPECT_EQ(Vector2(configured.maxSpin, configured.duration), Vector2(plain.maxSpin, plain.duration));
    EXPECT_EQ(configured.playOnAwake, plain.playOnAwake);

    // A preset that plays on awake does so when its emitter is made from it on a live node.
    auto* glow = Root()->CreateChild("Glow")->AddComponent<ParticleEmitter>(ParticlePresets::RewardGlow());
    EXPECT_TRUE(glow->IsPlaying());
    EXPECT_EQ(glow->Particles().size(), 6u);
    auto* sparkle =
        Root()->CreateChild("Sparkle")->AddComponent<ParticleEmitter>(ParticlePresets::ClearSparkle());
    EXPECT_NE(sparkle->texture, nullptr);
    EXPECT_FALSE(sparkle->IsPlaying());
}

TEST_F(DrawingTest, HeadlessFrameWithArtAndTextIsWrittenAsAScreenshot) {
    Camera* cam = MainCamera();
    cam->backgroundColor = Color(0.9f, 0.8f, 0.7f, 1);
    Node* tile = Root()->CreateChild("Tile");
    tile->AddComponent<Sprite>()->SetPicture("ui/tile_face");
    tile->localRotation = 15;
    Label* title = UiBuilder::AddLabel(Canvas(), "Title", "Stage 1 - 3", "fonts/CherryBomb-Regular", 90,
                                       Color(1, 1, 1, 1), {0.5f, 1}, {0, -150}, {800, 160});
    title->outlineWidth = 8;
    title->outlineColor = Color(0.3f, 0.2f, 0.5f, 1);
    Render();

    const testsupport::ScratchFolder scratch("render");
    const auto& dir = scratch.Path();
    const std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(graphics->SaveScreenshot(path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 2000u);
    auto shot = Texture::Load("ui/coin");  // the cache still works after a save
    EXPECT_FALSE(shot->IsPlaceholder());
    // The text's outline and fill both show, and the tile face is cream over the background.
    bool sawOutline = false, sawFill = false;
    for (int x = 150; x < 390; ++x) {
        const Color c = graphics->PixelAt(x, 75);
        sawOutline = sawOutline || (c.r < 0.45f && c.b > 0.35f);
        sawFill = sawFill || (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f);
    }
    EXPECT_TRUE(sawOutline);
    EXPECT_TRUE(sawFill);
    const Color face = Pixel(cam->WorldToScreen({0, 0.1f}));
    EXPECT_GT(face.r, 0.9f);
    EXPECT_NE(face, Pixel({5, 900}));

    EXPECT_FALSE(graphics->SaveScreenshot((dir / "no" / "such" / "dir.png").string(), &error));
    EXPECT_NE(error.find("dir.png"), std::string::npos);
}

TEST_F(DrawingTest, SpritesLandWhereTheirNodesTransformsPutThem) {
    Camera* cam = MainCamera();
    Node* parent = Root()->CreateChild("Parent");
    parent->localPosition = {-1, 0.5f};
    parent->localRotation = 90;
    parent->localScale = {2, 2};
    Sprite* s = Square(parent, {1, 0}, RED, SortingLayers::DEFAULT);
    s->size = {0.2f, 0.2f};
    const Vector2 world = s->GetNode()->WorldPosition();
    EXPECT_NEAR(world.x, -1, 1e-4f);
    EXPECT_NEAR(world.y, 2.5f, 1e-4f);
    Render();
    ExpectColor(Pixel(cam->WorldToScreen(world)), RED, "at the node");
    ExpectColor(Pixel(cam->WorldToScreen(world + Vector2{0.5f, 0})), Color(0, 0, 0, 1), "beside it");
}

// A 540 × 960 screen shows the reference canvas at half size, so pictures are held at half
// their pixels yet keep their own size for layout; one drawn at its full size is read again
// whole, and only once.
TEST_F(DrawingTest, PicturesAreHeldAtTheScreensScaleAndReadAgainWhenShownLarger) {
    auto panel = Texture::Load("ui/panel");
    ASSERT_FALSE(panel->IsPlaceholder());
    EXPECT_EQ(panel->Width(), 640);
    EXPECT_EQ(panel->Height(), 760);
    EXPECT_FALSE(panel->IsPrepared()) << "no pixels before it is used: its size comes from the file's header";
    ASSERT_NE(panel->Native(), nullptr);
    EXPECT_FLOAT_EQ(panel->HeldScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(panel->HeldScaleY(), 0.5f);

    // At 100 pixels a unit, the sprite shows every pixel of the picture: once it has rested
    // there a few frames, it is read again whole.
    MainCamera();
    Root()->CreateChild("Panel")->AddComponent<Sprite>()->SetPicture("ui/panel");
    for (int i = 0; i < 3; ++i) Render();
    EXPECT_FLOAT_EQ(panel->HeldScaleX(), 1.0f);
    EXPECT_EQ(panel->Width(), 640);
    EXPECT_FALSE(graphics->Textures().Refine()) << "nothing left to read again";
    // Smaller pictures stay as they were held.
    auto coin = Texture::Load("ui/coin");
    coin->Native();
    EXPECT_FLOAT_EQ(coin->HeldScaleX(), 0.5f);
}

// A picture drawn larger than it is held while it moves (a popup easing in and overshooting)
// is read again only once it rests, at the size it rests at, or after half a second of growth.
TEST_F(DrawingTest, APictureDrawnLargerIsReadAgainOnceItRestsThere) {
    MainCamera();
    Node* node = Root()->CreateChild("Panel");
    node->AddComponent<Sprite>()->SetPicture("ui/panel");
    auto panel = Texture::Load("ui/panel");
    // At 100 pixels a unit a scale of 0.5 shows the picture at the pixels it is held at.
    struct Case {
        const char* what;
        std::vector<float> scales;  // one frame each
        float heldAfter;
    };
    const Case cases[] = {
        {"an overshoot past the slack and back",
         {0.45f, 0.52f, 0.57f, 0.59f, 0.57f, 0.53f, 0.5f, 0.5f, 0.5f},
         0.5f},
        {"resting a little larger", {0.59f, 0.59f, 0.59f}, 0.59f},
        {"growing to far larger, then resting", {0.6f, 0.7f, 0.8f, 0.8f, 0.8f}, 0.8f},
        {"growing for half a second", {}, 0.705f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graphics->Textures().Clear();
        panel = Texture::Load("ui/panel");
        node->GetComponent<Sprite>()->SetPicture("ui/panel");
        std::vector<float> scales = c.scales;
        if (scales.empty()) {
            for (int i = 0; i < 30; ++i) scales.push_back(0.56f + 0.005f * static_cast<float>(i));
        }
        for (std::size_t i = 0; i < scales.size(); ++i) {
            node->localScale = {scales[i], scales[i]};
            Render();
            if (i + 1 < scales.size()) {
                EXPECT_FLOAT_EQ(panel->HeldScaleX(), 0.5f) << "frame " << i;
            }
        }
        EXPECT_NEAR(panel->HeldScaleX(), c.heldAfter, 0.01f);
    }
}

// What an image tells of the scale it rests at is what drawing it reports, so a panel's
// pictures read ahead at that scale are not read again once it rests: plain, kept to its
// aspect, nine-sliced with its middle stretched, and sliced smaller than its borders.
TEST_F(DrawingTest, AnImageTellsTheScaleItIsDrawnAtAheadOfDrawing) {
    struct Case {
        const char* what;
        Vector2 size;
        bool aspect;
        float border;
        float borderScale;
    };
    const Case cases[] = {
        {"plain", {900, 500}, false, 0, 1},
        {"kept to its aspect", {900, 500}, true, 0, 1},
        {"sliced, middle stretched", {1000, 1400}, false, 100, 1},
        {"sliced, borders at twice", {1000, 1400}, false, 100, 2},
        {"sliced, squeezed", {120, 90}, false, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graphics->Textures().Clear();
        Image* image = UiBuilder::AddImage(Canvas(), "Picture", "ui/panel", {0.5f, 0.5f}, {0, 0}, c.size);
        image->preserveAspect = c.aspect;
        if (c.border > 0) image->SetBorder(c.border, c.border, c.border, c.border);
        image->borderScale = c.borderScale;
        FrameRenderer::Record(*graphics);
        EXPECT_NEAR(image->DrawnScaleAt(Canvas::ScaleFactor()), image->texture->DrawnScale(), 0.02f);
        EXPECT_GT(image->texture->DrawnScale(), 0);
        image->GetNode()->Destroy();
        Step();
    }
}

// Held at half its pixels, a picture still lands whole where it is drawn: each quarter of
// it in its place, whole or cut to its left part (a bar's fill).
TEST_F(DrawingTest, APictureHeldSmallerDrawsEveryPartInItsPlace) {
    const std::string root = Resources::Root();
    Resources::SetRoot(std::string(TESSERA_FIXTURES) + "/engine/resources");
    Camera* cam = MainCamera();
    auto* sprite = Root()->CreateChild("Quadrants")->AddComponent<Sprite>();
    sprite->SetPicture("pictures/quadrants");  // 256 pixels: red, green over blue, white
    sprite->texture->Native();
    ASSERT_FLOAT_EQ(sprite->texture->HeldScaleX(), 0.5f);
    sprite->size = {1.28f, 1.28f};  // 128 screen pixels: half its pixels are all it needs
    Image* bar = UiBuilder::AddImage(Canvas(), "Bar", "pictures/quadrants", {0, 1}, {150, -150}, {256, 256});
    bar->fillAmount = 0.5f;
    Render();
    EXPECT_FLOAT_EQ(sprite->texture->HeldScaleX(), 0.5f);
    ExpectColor(Pixel(cam->WorldToScreen({-0.32f, 0.32f})), RED, "top left");
    ExpectColor(Pixel(cam->WorldToScreen({0.32f, 0.32f})), GREEN, "top right");
    ExpectColor(Pixel(cam->WorldToScreen({-0.32f, -0.32f})), BLUE, "bottom left");
    ExpectColor(Pixel(cam->WorldToScreen({0.32f, -0.32f})), Color(1, 1, 1, 1), "bottom right");
    // The bar's left half: red over blue, nothing of the right half.
    const Vector2 barTopLeft = Canvas::ReferenceToScreen({22, 22});
    ExpectColor(Pixel({barTopLeft.x + 10, barTopLeft.y + 10}), RED, "bar top left");
    ExpectColor(Pixel({barTopLeft.x + 55, barTopLeft.y + 10}), RED, "bar top, by its cut");
    ExpectColor(Pixel({barTopLeft.x + 10, barTopLeft.y + 100}), BLUE, "bar bottom left");
    ExpectColor(Pixel({barTopLeft.x + 100, barTopLeft.y + 10}), Color(0, 0, 0, 1), "bar cut");
    Resources::SetRoot(root);
}

// Sizes come from the files' headers (PNG and JPEG); a file whose header reads but whose
// pixels do not is noticed when first drawn: one log line and the loud placeholder's pixels.
TEST_F(DrawingTest, PicturesTakeTheirSizeFromTheHeaderAndADamagedOneDrawsThePlaceholder) {
    auto photo = Texture::Load("backgrounds/fruits");
    EXPECT_EQ(photo->Width(), 1080);
    EXPECT_EQ(photo->Height(), 1920);
    EXPECT_FALSE(photo->IsPrepared());

    const std::string root = Resources::Root();
    Resources::SetRoot(std::string(TESSERA_FIXTURES) + "/engine/resources");
    auto damaged = Texture::Load("pictures/damaged");  // the first 120 bytes of a 256-pixel PNG
    EXPECT_EQ(damaged->Width(), 256);
    Log::ClearHistory();
    EXPECT_NE(damaged->Native(), nullptr);
    EXPECT_NE(damaged->Native(), nullptr);
    EXPECT_EQ(Log::History().size(), 1u) << "reported once";
    Camera* cam = MainCamera();
    auto* sprite = Root()->CreateChild("Damaged")->AddComponent<Sprite>(damaged);
    sprite->size = {2.56f, 2.56f};
    Render();
    const Color seen = Pixel(cam->WorldToScreen({-1.2f, 1.2f}));
    EXPECT_TRUE(seen.r > 0.9f && seen.g < 0.1f && seen.b > 0.9f) << "magenta check in the corner";
    Resources::SetRoot(root);
}

// A run that draws only the frames it keeps (headless screenshots) shows what a window shows once
// the screen has stood a moment: pictures at a size of their own stretched smoothly and read at
// that size, not sampled at the nearest pixel as in the one frame a size is first seen.
TEST_F(DrawingTest, AFrameAsShownMatchesWhatAWindowShowsAtRest) {
    UiBuilder::AddImage(Canvas(), "Lock", "ui/ic_lock", {0.5f, 0.5f}, {0, 0}, {317, 317});
    UiBuilder::AddImage(Canvas(), "Coin", "ui/coin", {0.5f, 0.5f}, {0, 400}, {131, 131});
    FrameRenderer::Render(*graphics);
    const std::vector<uint32_t> firstFrame = graphics->ReadFrame();
    FrameRenderer::RenderAsShown(*graphics);
    const std::vector<uint32_t> shown = graphics->ReadFrame();
    for (int i = 0; i < 10; ++i) FrameRenderer::Render(*graphics);
    EXPECT_EQ(shown, graphics->ReadFrame());
    EXPECT_NE(firstFrame, shown) << "the first frame at a new size is a rough one";
}
