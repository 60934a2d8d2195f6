#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/Tween.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/WarmUp.h"
#include "tests/support/ClosedCard.h"

using namespace engine;

// On a screen: pictures from the shipped files, read on first use, and texts rasterised.
class WarmUpTest : public ::testing::Test, protected testsupport::ClosedCard {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        EventSystem::Reset();
        EventSystem::Install();
    }
    void TearDown() override {
        EventSystem::Reset();
        Runtime::Reset();
        graphics.reset();
        Log::SetQuiet(false);
    }
    // A fresh screen (nothing read yet) and a layer with one closed panel, while something of
    // the scene moves over its first quarter second.
    void Open(double budgetPixels = 0, bool texts = true) {
        Runtime::Reset();
        EventSystem::Install();
        graphics.reset();
        std::string error;
        graphics = Graphics::OpenHeadless(540, 960, &error);
        ASSERT_TRUE(graphics) << error;
        layer = UiBuilder::AddCanvas(Scenes::CurrentRoot());
        warmUp = layer->AddComponent<WarmUp>();
        warmUp->budgetPixels = budgetPixels;
        warmUp->texts = texts;
        // Not a panel: never worked on, though it is hidden.
        Node* backdrop =
            UiBuilder::AddImage(layer, "Backdrop", "ui/btn_blue", {0.5f, 0.5f}, {0, 0}, {100, 100})
                ->GetNode();
        backdrop->SetActive(false);
        warmUp->notPanels = {backdrop->Ref()};
        backdropPicture = backdrop->GetComponent<Image>()->texture;
        BuildCard(layer);
        Node* mover = UiBuilder::AddPanel(layer, "Mover", {0.5f, 0.5f}, {0, 0}, {100, 100});
        Tween::Scale(mover, {2, 2}, 0.25f);
    }
    // The scene's first frame begins the work, as a scene's popup controller does in its Start.
    void Begin() {
        Frame();
        warmUp->Begin();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step();
            FrameRenderer::Render(*graphics);
        }
    }

    TestEngine engine_;
    std::unique_ptr<Graphics> graphics;
    Node* layer = nullptr;
    WarmUp* warmUp = nullptr;
    std::shared_ptr<Texture> backdropPicture;
};

// Nothing is made while the scene moves; then, within a few frames, what fits the budget, and
// the frame loop may sleep: nothing is left to wait for.
TEST_F(WarmUpTest, ClosedPanelsAreMadeInTheFramesWhereNothingMovesThenTheLoopSleeps) {
    struct Case {
        const char* name;
        double budgetPixels;
        bool texts;
        bool cardRead, buttonRead, titleMade;
    } cases[] = {
        {"no limit", 0, true, true, true, true},
        // The card (some 120 000 pixels held on this screen) does not fit; the small pictures do.
        {"a small budget, no texts", 60000, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.budgetPixels, c.texts);
        Begin();
        Frame(11);
        EXPECT_TRUE(warmUp->Busy());
        EXPECT_FALSE(face->texture->IsPrepared() || button->texture->IsPrepared() ||
                     icon->texture->IsPrepared() || title->IsPrepared())
            << "made while the scene moves";
        Frame(4 + 6);
        EXPECT_EQ(face->texture->IsPrepared(), c.cardRead);
        EXPECT_EQ(button->texture->IsPrepared(), c.buttonRead);
        EXPECT_TRUE(icon->texture->IsPrepared());
        EXPECT_EQ(title->IsPrepared(), c.titleMade);
        EXPECT_FALSE(backdropPicture->IsPrepared()) << "what is no panel is left alone";
        EXPECT_FALSE(warmUp->Busy());
        EXPECT_FALSE(Runtime::WantsFrames());
        EXPECT_LT(Runtime::SecondsUntilFrameNeeded(), 0);
    }
}

// Shown once the work ahead is done, the panel finds everything made: the title drawn is the
// one made ahead. Shown before, in the scene's first frame, it reads its pictures there.
TEST_F(WarmUpTest, ShowingDrawsWhatWasMadeAheadAndReadsWhatTheWorkHasNotReached) {
    Open();
    Begin();
    Frame(29);
    ASSERT_TRUE(AllRead());
    ASSERT_TRUE(title->IsPrepared());
    card->SetActive(true);
    card->localScale = {1, 1};
    Frame(30);
    EXPECT_TRUE(title->IsPrepared()) << "drawn from another rasterising than the one made ahead";

    Open();
    Begin();
    WarmUp::ReadPictures(card);
    EXPECT_TRUE(AllRead());
    EXPECT_FALSE(title->IsPrepared()) << "texts wait for their drawing";
}

// A picture two closed panels share is read once, at the size the larger one rests at: opening
// that one later needs no second read of it once it rests.
TEST_F(WarmUpTest, APictureClosedPanelsShareIsReadAtTheLargestSizeItRestsAt) {
    Open();
    // Larger than the first card, with borders drawn thicker: they stretch the picture further.
    Node* tall = UiBuilder::AddPanel(layer, "Tall", {0.5f, 0.5f}, {0, 0}, {860, 1180});
    Image* tallFace = tall->AddComponent<Image>();
    tallFace->SetPicture("ui/panel");
    tallFace->SetBorder(60, 60, 60, 60);
    tallFace->borderScale = 1.6f;
    tall->localScale = {0, 0};
    tall->SetActive(false);
    Begin();
    Frame(29);
    ASSERT_EQ(tallFace->texture, face->texture);
    const float tallScale = tallFace->DrawnScaleAt(Canvas::ScaleFactor());
    ASSERT_GT(tallScale, face->DrawnScaleAt(Canvas::ScaleFactor()) * 1.1f);
    EXPECT_NEAR(face->texture->HeldScaleY(), tallScale, 0.01f);
}

// One thing at a time for a panel about to open, whatever the budget: pictures before their
// node's text, depth first, until nothing is left; a text made once is not made again.
TEST_F(WarmUpTest, MakeNextMakesOneThingACallUntilNothingIsLeft) {
    Open(1, false);
    int made = 0;
    while (warmUp->MakeNext(card)) ++made;
    EXPECT_EQ(made, 4) << "three pictures and a title";
    EXPECT_TRUE(AllRead());
    EXPECT_TRUE(title->IsPrepared());
    title->text = "RESUMED";
    EXPECT_FALSE(warmUp->MakeNext(card)) << "a text that keeps changing behind a closed panel";
    EXPECT_TRUE(WarmUp::MakeNextOf(card)) << "a caller without a layer remembers nothing";
}
