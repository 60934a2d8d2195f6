/*
 * Drives the kept popup layer frame by frame: the full-screen overlay, the loading screen, and the
 * toasts, including those for failed saves. The fixture registers two small scenes, loads the
 * first and then builds the kept object, whose controller the tests inspect through a plain
 * pointer. Requests go through static calls, and their effects are read after stepping the engine,
 * so the waits are part of what is being checked.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "content/Constant.h"
#include "content/KeepObject.h"
#include "engine/Motion.h"
#include "engine/SaveFailures.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui_kit/GlobalPopupController.h"
#include "ui_kit/KeepObjectBuilder.h"
#include "ui_kit/ToastDialog.h"

using namespace engine;

class GlobalPopupControllerTest : public MenusFixture {
  protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // The builder runs when the scene is loaded, so both scenes are registered before the
        // first load. The large centred button lies under the point the touch test taps, and
        // counts what gets through to the scene.
        Scenes::Register("A", [this](Node* root) {
            Button* b = UiBuilder::AddButton(UiBuilder::AddCanvas(root), "Behind", "", {0.5f, 0.5f}, {0, 0},
                                             {400, 400});
            b->AddListener([this] { ++sceneTaps; });
        });
        Scenes::Register("B", [](Node* root) { UiBuilder::AddCanvas(root); });
        Scenes::Load("A");
        KeepObjectBuilder::Create(playerProgress, {.loadingScreen = true});
        // A borrowed pointer: the layer belongs to the engine's node tree, so this one dangles
        // once that node is destroyed.
        global = GlobalPopupController::keepInstance;
    }
    float MessageY() const { return global->panelMessage->GetComponent<RectTransform>()->anchoredPosition.y; }

    GlobalPopupController* global = nullptr;
    int sceneTaps = 0;
};

TEST_F(GlobalPopupControllerTest, OverlayCoversASceneChangeAndTheNextSceneClosesIt) {
    ASSERT_NE(global, nullptr);
    int shown = 0, closed = 0;
    // The scene change is asked for inside the shown callback, when the overlay already covers the
    // old scene.
    GlobalPopupController::ShowFullScreenPopup("Loading...", [&] {
        ++shown;
        Scenes::Load("B");
    });
    StepSeconds(0.45);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(global->lbMessage->text, "LOADING...");
    const float content = global->panelContent->GetComponent<RectTransform>()->Height();
    const float message = global->panelMessage->GetComponent<RectTransform>()->Height();
    // Half of both heights, downwards: a content of 1000 and a message of 200 would give -600.
    EXPECT_FLOAT_EQ(MessageY(), -(content + message) / 2);
    // One more frame lets the requested scene take over; the overlay must come through it still
    // active and fully opaque.
    Step();
    EXPECT_EQ(Scenes::CurrentName(), "B");
    EXPECT_TRUE(global->panelBlockTouch->ActiveSelf());
    EXPECT_FLOAT_EQ(global->panelBlockTouch->GetComponent<Image>()->color.a, 1);

    GlobalPopupController::CloseFullScreenPopup([&] { ++closed; });
    StepSeconds(0.45);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(global->panelBlockTouch->ActiveSelf());
    EXPECT_FALSE(global->panelMessage->ActiveSelf());
    // Back at its resting place, the message is ready for the next showing.
    EXPECT_FLOAT_EQ(MessageY(), GlobalPopupController::MESSAGE_REST_Y);
}

// Under reduced motion the scene card does not slide: its message is in place at once and the
// card is up, and gone, as soon as the background has faded.
TEST_F(GlobalPopupControllerTest, UnderReducedMotionTheSceneCardOnlyFades) {
    ASSERT_NE(global, nullptr);
    // The base fixture's TearDown deletes this key, so the setting does not reach later tests.
    engine::Settings::SetInt(engine::Motion::PREF_REDUCED_MOTION, 1);
    int shown = 0, closed = 0;
    GlobalPopupController::ShowFullScreenPopup("Loading...", [&] { ++shown; });
    Step(2);
    const float content = global->panelContent->GetComponent<RectTransform>()->Height();
    const float message = global->panelMessage->GetComponent<RectTransform>()->Height();
    EXPECT_FLOAT_EQ(MessageY(), -(content + message) / 2);
    // Waits for the fade only. This tells a fade from a slide just as long as the fade, plus the
    // two frames above, is shorter than MESSAGE_MOVE_SECONDS.
    StepSeconds(GlobalPopupController::BLOCK_FADE_SECONDS);
    EXPECT_EQ(shown, 1) << "sooner than the slide's " << GlobalPopupController::MESSAGE_MOVE_SECONDS << " s";
    GlobalPopupController::CloseFullScreenPopup([&] { ++closed; });
    StepSeconds(GlobalPopupController::BLOCK_FADE_SECONDS + 0.05);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(global->panelMessage->ActiveSelf());
    EXPECT_FLOAT_EQ(MessageY(), GlobalPopupController::MESSAGE_REST_Y);
}

TEST_F(GlobalPopupControllerTest, OverlaySwallowsTouches) {
    StepSeconds(0.5);  // the loading screen would catch the tap too: take it away first
    GlobalPopupController::CloseLoadingScreen();
    StepSeconds(0.5);
    // This first tap proves the button can be reached, so the unchanged count after the second tap
    // is the overlay's doing.
    Tap(540, 960);
    EXPECT_EQ(sceneTaps, 1);
    GlobalPopupController::ShowFullScreenPopup("Loading...");
    StepSeconds(0.5);
    Tap(540, 960);
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(GlobalPopupControllerTest, LoadingScreenFadesThenIsDestroyedAndASecondKeptObjectIsRefused) {
    ASSERT_NE(global->panelLoading, nullptr);
    // A NodeRef reads as null once its node is gone, where a raw pointer kept across the
    // destruction would dangle.
    NodeRef loading = global->panelLoading->Ref();
    int closed = 0;
    GlobalPopupController::CloseLoadingScreen([&] { ++closed; });
    StepSeconds(0.25);
    EXPECT_EQ(closed, 1);
    // The callback comes with the end of the fade; these extra frames leave time for the node
    // itself to be freed.
    Step(3);
    EXPECT_EQ(loading.Get(), nullptr);
    EXPECT_EQ(global->panelLoading, nullptr);
    // Used once per run: a second call finds nothing to fade but still goes on.
    GlobalPopupController::CloseLoadingScreen([&] { ++closed; });
    Step(2);
    EXPECT_EQ(closed, 2);

    Node* kept = KeepObject::instance->GetNode();
    // A second Create hands back the node that already exists instead of building another, and the
    // scene load below must not replace the controller either.
    EXPECT_EQ(KeepObjectBuilder::Create(playerProgress), kept);
    Scenes::Load("A");
    Step();
    EXPECT_EQ(GlobalPopupController::keepInstance, global);
}

TEST_F(GlobalPopupControllerTest, ToastsOfTheKeptLayerOutliveTheScene) {
    GlobalPopupController::ShowToastDialog("Saved", 2);
    Scenes::Load("B");
    StepSeconds(1);
    // The toast was asked to stay 2 seconds and is looked at after about 1, so it should still be
    // up. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(global->Toasts().Live().size(), 1u);
    EXPECT_TRUE(global->Toasts().Live()[0]->IsShowing());
}

// Every file of a win failing to save (a read-only folder) is one toast, and the first failure
// of a later scene is news again; one from before the layer existed shows when it arrives.
TEST_F(GlobalPopupControllerTest, FailedSavesShowOneToastPerScene) {
    // Counts only toasts that carry the save message and are showing at this moment, so an expired
    // one no longer adds to the result. It reads global at each call, and so follows the pointer
    // when the test replaces it.
    auto saveToasts = [this] {
        int count = 0;
        for (ToastDialog* t : global->Toasts().Live())
            if (t->Message() == Constant::ERROR_SAVE_FAILED && t->IsShowing()) ++count;
        return count;
    };
    Step();
    EXPECT_EQ(saveToasts(), 0);
    for (int i = 0; i < 4; ++i) SaveFailures::Report();
    StepSeconds(0.5);
    EXPECT_EQ(saveToasts(), 1);
    EXPECT_EQ(global->Toasts().Live().size(), 1u);
    // With the half second above this makes 3 seconds, enough for the first toast to go, so a
    // count of 0 below means that no new one appeared.
    StepSeconds(2.5);
    SaveFailures::Report();
    StepSeconds(0.5);
    EXPECT_EQ(saveToasts(), 0) << "same scene: already told";
    // Both the quiet time and a scene change lie between the reports, so the test does not show
    // that either alone would be enough.
    StepSeconds(SaveFailures::QUIET_SECONDS);
    Scenes::Load("B");
    SaveFailures::Report();
    StepSeconds(0.5);
    EXPECT_EQ(saveToasts(), 1);

    // Without the layer (the end of the run) the failure waits for the next one.
    global->GetNode()->Destroy();
    StepSeconds(SaveFailures::QUIET_SECONDS + 1);
    // No scene is loaded here, so the new scene is announced by hand; the report that follows then
    // counts as a first failure while no layer exists to show it.
    SaveFailures::NewScene();
    SaveFailures::Report();
    EXPECT_EQ(GlobalPopupController::keepInstance, nullptr);
    // The old pointer died with its node, so it is replaced before saveToasts reads it again.
    global = GlobalPopupController::Create(Scenes::KeptRoot(), false);
    ASSERT_NE(global, nullptr);
    StepSeconds(0.5);
    EXPECT_EQ(saveToasts(), 1);
}
