#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "engine/Motion.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ClosedCard.h"
#include "ui_kit/GlobalPopupController.h"
#include "ui_kit/Popup.h"
#include "ui_kit/PopupController.h"

using namespace engine;

namespace {

class CountingPopup : public Popup {
  public:
    int cancels = 0;
    int shownCalls = 0;
    int closedCalls = 0;

  protected:
    void OnCancel() override {
        ++cancels;
        Popup::OnCancel();
    }
    void OnShowCompleted() override { ++shownCalls; }
    void OnCloseCompleted() override { ++closedCalls; }
};

}  // namespace

class PopupControllerTest : public MenusFixture {
  protected:
    void SetUp() override {
        MenusFixture::SetUp();
        canvas = UiBuilder::AddCanvas(Root());
        // A scene button under everything: it must never hear a tap while a popup is up.
        sceneButton = UiBuilder::AddButton(canvas, "SceneButton", "", {0, 1}, {150, -150}, {200, 200});
        sceneButton->AddListener([this] { ++sceneTaps; });
        controller = PopupController::Create(canvas);
        first = Panel("First");
        second = Panel("Second");
    }

    Node* Panel(const char* name) {
        Node* panel = UiBuilder::AddPanel(canvas, name, {0.5f, 0.5f}, {0, 0}, {600, 600});
        panel->AddComponent<Image>();
        panel->localScale = {0, 0};
        panel->SetActive(false);
        return panel;
    }
    Image* Backdrop() const { return controller->panelBlockTouch->GetComponent<Image>(); }
    // The backdrop is tapped where no popup covers it.
    void TapBackdrop() { Tap(1000, 1800); }

    Node* canvas = nullptr;
    Button* sceneButton = nullptr;
    PopupController* controller = nullptr;
    Node* first = nullptr;
    Node* second = nullptr;
    int sceneTaps = 0;
};

TEST_F(PopupControllerTest, ShowsScalesInDimsAndClosesWithEachActionOnce) {
    int shown = 0, closed = 0, cancels = 0;
    PopupController::ShowPopup(
        first, [&] { ++cancels; }, [&] { ++shown; });
    EXPECT_TRUE(PopupController::IsPopupOpen(first));
    Step();  // the one-frame wait
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(controller->panelBlockTouch->ActiveSelf());
    StepSeconds(0.15);
    // Mid-way the back ease-out is well on its way and the backdrop is dimming.
    EXPECT_GT(first->localScale.x, 0.5f);
    EXPECT_GT(Backdrop()->color.a, 0.2f);
    EXPECT_EQ(shown, 0);
    StepSeconds(0.2);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(first->localScale.x, 1);
    EXPECT_FLOAT_EQ(Backdrop()->color.a, PopupController::BACKDROP_ALPHA);

    // The backdrop swallows the tap meant for the scene and runs the popup's cancel action.
    Tap(150, 150);
    EXPECT_EQ(sceneTaps, 0);
    EXPECT_EQ(cancels, 1);

    PopupController::ClosePopup(first, [&] { ++closed; });
    EXPECT_FALSE(PopupController::IsPopupOpen(first));
    TapBackdrop();  // listeners are gone at once
    EXPECT_EQ(cancels, 1);
    StepSeconds(0.4);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FLOAT_EQ(first->localScale.x, 0);
    EXPECT_FALSE(controller->panelBlockTouch->ActiveSelf());
    StepSeconds(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    Tap(150, 150);
    EXPECT_EQ(sceneTaps, 1);
}

// Under reduced motion a card never grows or shrinks: it fades in and out at its full size, in
// the time it would have taken to grow, and a card shown after full motion is back is whole.
TEST_F(PopupControllerTest, UnderReducedMotionCardsFadeAtFullSizeOnTheSameClock) {
    engine::Settings::SetInt(engine::Motion::PREF_REDUCED_MOTION, 1);
    int shown = 0, closed = 0;
    PopupController::ShowPopup(first, {}, [&] { ++shown; });
    Step(2);
    EXPECT_FLOAT_EQ(first->localScale.x, 1);
    auto* group = first->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 0.3f);
    StepSeconds(PopupController::SCALE_SECONDS - 0.08);
    EXPECT_EQ(shown, 0);
    EXPECT_FLOAT_EQ(first->localScale.x, 1) << "never above its size either";
    StepSeconds(0.1);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    PopupController::ClosePopup(first, [&] { ++closed; });
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(first->localScale.x, 1);
    EXPECT_LT(group->alpha, 0.8f);
    StepSeconds(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(first->ActiveSelf());

    engine::Settings::DeleteKey(engine::Motion::PREF_REDUCED_MOTION);
    PopupController::ShowPopup(first, {}, [&] { ++shown; });
    StepSeconds(0.5);
    EXPECT_EQ(shown, 2);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(first->localScale.x, 1);
}

TEST_F(PopupControllerTest, ClosingOneAndOpeningAnotherAtOnceKeepsTheBackdropForTheNewOne) {
    int firstCancels = 0, secondCancels = 0;
    PopupController::ShowPopup(first, [&] { ++firstCancels; });
    StepSeconds(0.4);
    PopupController::ClosePopup(first);
    PopupController::ShowPopup(second, [&] { ++secondCancels; });
    StepSeconds(0.5);
    // The close's fade would have hidden the backdrop under the new popup.
    EXPECT_TRUE(controller->panelBlockTouch->ActiveSelf());
    EXPECT_FLOAT_EQ(Backdrop()->color.a, PopupController::BACKDROP_ALPHA);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    TapBackdrop();
    EXPECT_EQ(firstCancels, 0);
    EXPECT_EQ(secondCancels, 1);
    EXPECT_EQ(sceneTaps, 0);
}

TEST_F(PopupControllerTest, WithoutCancelActionBackdropAndBackKeyDoNothingButTheSceneStillMayNotAct) {
    PopupController::ShowPopup(first);
    StepSeconds(0.4);
    TapBackdrop();
    Key("Escape");
    EXPECT_TRUE(PopupController::IsPopupOpen(first));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(PopupController::BlocksBack());
    EXPECT_EQ(sceneTaps, 0);
}

TEST_F(PopupControllerTest, WithoutCancelActionTheBackKeyPressesThePopupsCloseButtonOnly) {
    // A popup that asks for a choice keeps its buttons; one with a close button is closed by it.
    int chosen = 0, closed = 0;
    UiBuilder::AddButton(first, "ButtonChoose", "", {0.5f, 0.5f}, {0, 100}, {200, 100})->AddListener([&] {
        ++chosen;
    });
    Button* close = UiBuilder::AddButton(second, "ButtonSecondClose", "", {0.5f, 0.5f}, {250, 250}, {80, 80});
    close->AddListener([&] {
        ++closed;
        PopupController::ClosePopup(second);
    });
    PopupController::ShowPopup(first);
    StepSeconds(0.4);
    Key("Escape");
    EXPECT_EQ(chosen, 0);
    PopupController::ShowPopup(second);
    StepSeconds(0.4);
    close->SetInteractable(false);
    Key("Escape");
    EXPECT_EQ(closed, 0) << "a close button that cannot be pressed is not pressed by the key either";
    close->SetInteractable(true);
    Key("Escape");
    EXPECT_EQ(closed, 1);
    StepSeconds(0.5);
    EXPECT_FALSE(PopupController::IsPopupOpen(second));
    EXPECT_TRUE(PopupController::IsPopupOpen(first));
    EXPECT_EQ(PopupController::TopPopup(), first);
    Key("Escape");
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupControllerTest, BackKeyCancelsTheTopPopupAndTheOneBelowGetsTheBackdropBack) {
    auto* lower = first->AddComponent<CountingPopup>();
    auto* upper = second->AddComponent<CountingPopup>();
    lower->Show();
    StepSeconds(0.4);
    upper->Show();
    StepSeconds(0.4);
    EXPECT_EQ(lower->shownCalls, 1);
    EXPECT_EQ(upper->shownCalls, 1);
    // The backdrop dims the lower popup too while the upper one is on top.
    EXPECT_LT(controller->panelBlockTouch->SiblingIndex(), second->SiblingIndex());
    EXPECT_GT(controller->panelBlockTouch->SiblingIndex(), first->SiblingIndex());

    EventSystem::Key("Escape");
    Step();
    EXPECT_EQ(upper->cancels, 1);
    EXPECT_EQ(lower->cancels, 0);
    EXPECT_TRUE(PopupController::BlocksBack());
    StepSeconds(0.5);
    EXPECT_EQ(upper->closedCalls, 1);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_TRUE(controller->panelBlockTouch->ActiveSelf());
    EXPECT_LT(controller->panelBlockTouch->SiblingIndex(), first->SiblingIndex());

    TapBackdrop();
    EXPECT_EQ(lower->cancels, 1);
    StepSeconds(0.5);
    EXPECT_FALSE(controller->panelBlockTouch->ActiveSelf());
    EXPECT_FALSE(PopupController::BlocksBack());
}

TEST_F(PopupControllerTest, WhileTheOverlayIsUpTheBackKeyLeavesThePopupBehindItAlone) {
    int cancels = 0;
    GlobalPopupController::Create(Scenes::KeptRoot(), false);
    PopupController::ShowPopup(first, [&] { ++cancels; });
    StepSeconds(0.4);
    GlobalPopupController::ShowFullScreenPopup("Loading...");
    Key("Escape");
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(PopupController::BlocksBack());
    GlobalPopupController::CloseFullScreenPopup();
    StepSeconds(0.5);
    Key("Escape");
    EXPECT_EQ(cancels, 1);
}

TEST_F(PopupControllerTest, ClosedResumesOnceInTheFrameThePanelIsHidden) {
    auto* popup = first->AddComponent<CountingPopup>();
    std::vector<std::string> journal;
    struct Waiter : Component {
        CountingPopup* popup = nullptr;
        std::vector<std::string>* journal = nullptr;
        Routine Run() {
            popup->Show();
            co_await popup->Shown();
            journal->push_back("shown");
            co_await popup->Closed();
            journal->push_back(popup->GetNode()->ActiveSelf() ? "closed while visible" : "closed");
            journal->push_back(std::to_string(popup->closedCalls));
            co_await popup->Closed();  // not open any more: goes on at once
            journal->push_back("again");
        }
    };
    auto* waiter = Root()->CreateChild("Waiter")->AddComponent<Waiter>();
    waiter->popup = popup;
    waiter->journal = &journal;
    waiter->StartRoutine(waiter->Run());
    StepSeconds(0.5);
    EXPECT_EQ(journal, std::vector<std::string>{"shown"});
    popup->Close();
    popup->Close();  // a second close of a closing popup changes nothing
    StepSeconds(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "closed", "1", "again"}));
    EXPECT_EQ(popup->closedCalls, 1);
}

TEST(PopupControllerNoInstanceTest, StaticEntryPointsDoNothingWithoutAController) {
    TestEngine engine;
    Node* panel = engine.Root()->CreateChild("Panel");
    bool called = false;
    PopupController::ShowPopup(
        panel, [&] { called = true; }, [&] { called = true; });
    PopupController::ClosePopup(panel, [&] { called = true; });
    PopupController::ShowToastDialog("hello", 2);
    engine.StepSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(PopupController::AnyPopupOpen());
}

// On a screen: pictures from the shipped files, read on first use, and texts rasterised.
class PopupMakeAheadTest : public MenusFixture, protected testsupport::ClosedCard {
  protected:
    void TearDown() override {
        MenusFixture::TearDown();
        graphics.reset();
    }
    // A fresh screen (nothing read yet) and a scene with one closed popup, while something
    // of the scene moves over its first quarter second.
    void Open(double budgetPixels = 0, bool texts = true) {
        Runtime::Reset();
        graphics.reset();
        std::string error;
        graphics = Graphics::OpenHeadless(540, 960, &error);
        ASSERT_TRUE(graphics) << error;
        Node* canvas = UiBuilder::AddCanvas(Root());
        controller = PopupController::Create(canvas);
        controller->prepareBudgetPixels = budgetPixels;
        controller->prepareTexts = texts;
        BuildCard(canvas);
        Node* mover = UiBuilder::AddPanel(canvas, "Mover", {0.5f, 0.5f}, {0, 0}, {100, 100});
        Tween::Scale(mover, {2, 2}, 0.25f);
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step();
            FrameRenderer::Render(*graphics);
        }
    }

    std::unique_ptr<Graphics> graphics;
    PopupController* controller = nullptr;
};

// Opened once the work ahead is done, the popup finds everything made: its click frame reads
// nothing, and the title drawn is the one made ahead. Opened before, in the scene's first frame,
// it reads its pictures in that frame, as without the work ahead.
TEST_F(PopupMakeAheadTest, OpeningReadsInTheClickFrameOnlyWhatTheWorkAheadHasNotReached) {
    Open();
    Frame(30);
    ASSERT_TRUE(AllRead());
    ASSERT_TRUE(title->IsPrepared());
    PopupController::ShowPopup(card);
    Frame(30);
    EXPECT_EQ(card->localScale.x, 1);
    EXPECT_TRUE(title->IsPrepared()) << "drawn from another rasterising than the one made ahead";

    Open();
    Step();
    PopupController::ShowPopup(card);
    EXPECT_TRUE(AllRead());
}

// The scene's settings for the work ahead (the main menu's: small pictures only) reach the
// canvas's warm-up, which runs from the scene's first frames and then stops.
TEST_F(PopupMakeAheadTest, TheScenesBudgetAndTextRuleReachTheWorkAhead) {
    Open(60000, false);
    Frame(12);
    EXPECT_TRUE(controller->Preparing());
    Frame(10);
    EXPECT_FALSE(controller->Preparing());
    EXPECT_FALSE(face->texture->IsPrepared()) << "the card does not fit the budget";
    EXPECT_TRUE(button->texture->IsPrepared());
    EXPECT_FALSE(title->IsPrepared()) << "texts are left for the opening";
}
