/*
 * Exercises the toasts through the same static call the game uses, then looks at the live ones
 * through the controller's stack. SetUp puts a fresh controller on a canvas under the fixture's
 * root. Time moves only when a test steps it, so the checks between steps read exact moments of a
 * toast's life: growing, staying, fading, gone. Live() lists the oldest toast first, and the
 * checks by index depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MenusFixture.h"
#include "content/Constant.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ToastDialog.h"

using namespace engine;

class ToastTest : public MenusFixture {
  protected:
    void SetUp() override {
        MenusFixture::SetUp();
        controller = PopupController::Create(UiBuilder::AddCanvas(Root()));
    }
    std::vector<ToastDialog*> Live() { return controller->Toasts().Live(); }
    static Vector2 BubbleSize(ToastDialog* t) {
        return t->panelContent->GetComponent<RectTransform>()->Size();
    }
    static float Y(ToastDialog* t) { return t->GetNode()->GetComponent<RectTransform>()->anchoredPosition.y; }

    PopupController* controller = nullptr;
};

TEST_F(ToastTest, ABubbleIsItsTextPlusThePaddingAndALineBreakMakesItTwoLinesHigh) {
    PopupController::ShowToastDialog("Oops... NO ADS FOUND", 2);
    PopupController::ShowToastDialog(Constant::ERROR_NETWORK_NOT_REACHABLE, 2);
    ASSERT_EQ(Live().size(), 2u);
    ToastDialog* one = Live()[0];
    ToastDialog* two = Live()[1];
    // Measured by the label itself, so the expected size follows the font instead of fixed
    // numbers.
    const Vector2 text = two->lbMessage->PreferredSize(Constant::ERROR_NETWORK_NOT_REACHABLE);
    EXPECT_FLOAT_EQ(BubbleSize(two).x, text.x + ToastDialog::PADDING);
    EXPECT_FLOAT_EQ(BubbleSize(two).y, text.y + ToastDialog::PADDING);
    EXPECT_EQ(two->lbMessage->GetNode()->GetComponent<RectTransform>()->Size().x, text.x);
    // Two lines: about twice the single line's text height.
    const float oneLine = BubbleSize(one).y - ToastDialog::PADDING;
    // Accepts a ratio from 1.65 to 2.35, as line spacing need not make two lines exactly double.
    EXPECT_NEAR(text.y / oneLine, 2.0f, 0.35f);
}

TEST_F(ToastTest, PopsInStaysItsTimeFadesAndGoes) {
    PopupController::ShowToastDialog("Hello", 2);
    ToastDialog* toast = Live().at(0);
    EXPECT_FLOAT_EQ(toast->panelContent->localScale.x, 0);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(toast->panelContent->localScale.x, 1);
    // The toast is now 2.1 s old and must still be there, fully opaque.
    StepSeconds(2.0);
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_FLOAT_EQ(toast->panelContent->GetComponent<Image>()->color.a, 1);
    StepSeconds(0.1);
    Step(2);
    EXPECT_TRUE(Live().empty());
}

TEST_F(ToastTest, TwoToastsASecondApartAreBothReadableAndTheSameMessageIsNotRepeated) {
    PopupController::ShowToastDialog("First", 2);
    StepSeconds(1);
    PopupController::ShowToastDialog("Second", 2);
    PopupController::ShowToastDialog("Second", 2);
    StepSeconds(0.2);
    auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    // The older one moved up, clear of the newer one.
    EXPECT_GE(Y(live[0]) - Y(live[1]), (live[0]->Height() + live[1]->Height()) / 2);
    // "First" is 2.0 s old here and "Second" 1.0 s; after the next 0.4 s only "First" has run out.
    StepSeconds(0.8);
    EXPECT_EQ(Live().size(), 2u);
    StepSeconds(0.4);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(Live()[0]->Message(), "Second");
}

TEST_F(ToastTest, ABurstKeepsAtMostThreeOnScreen) {
    // All six are shown without a step between them; messages 3, 4 and 5 must remain.
    for (int i = 0; i < 6; ++i) PopupController::ShowToastDialog("Message " + std::to_string(i), 2);
    StepSeconds(0.3);
    auto live = Live();
    ASSERT_EQ(live.size(), ToastStack::MAX_VISIBLE);
    EXPECT_EQ(live.back()->Message(), "Message 5");
    EXPECT_EQ(live.front()->Message(), "Message 3");
}
