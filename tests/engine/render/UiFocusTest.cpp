#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyHandler.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiFocus.h"

using namespace engine;

namespace {

// Takes one key before the focus hears it, as a scene's own handler does.
class Taker : public Component, public KeyHandler {
  public:
    explicit Taker(std::string key) : key_(std::move(key)) {}
    void OnKey(const std::string& name) override {
        // Taking the key keeps it from moving the focus; other keys pass through untouched.
        if (name == key_) EventSystem::TakeKey();
    }

  private:
    std::string key_;
};

}  // namespace

// A menu of five buttons on the reference canvas (x, y of their centres, y down):
//
//   A (200,300)  B (800,310)          two in one row though not level
//   C (540,900)
//   D (300,1500)  E (780,1500)
class UiFocusTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const struct {
            const char* name;
            Vector2 centre;
        } layout[] = {
            {"A", {200, 300}}, {"B", {800, 310}}, {"C", {540, 900}}, {"D", {300, 1500}}, {"E", {780, 1500}}};
        for (const auto& b : layout) {
            Button* button =
                UiBuilder::AddButton(Canvas(), b.name, "", {0, 1}, {b.centre.x, -b.centre.y}, {240, 120});
            const std::string name = b.name;
            // The name is copied into the listener, which runs long after this loop's variables
            // are gone.
            button->AddListener([this, name] { clicks.push_back(name); });
            buttons.push_back(button);
        }
        Step();
    }

    // A dash stands for no focus, so that a trail of names can show it too.
    std::string Focused() const {
        Node* n = UiFocus::Current();
        return n ? n->name : "-";
    }

    // Runs a frame after each key and adds the focus found then, so the trail has one entry per
    // key. A repeated name means that the key did not move the focus.
    std::string Keys(std::initializer_list<const char*> keys) {
        std::string trail;
        for (const char* k : keys) {
            EventSystem::Key(k);
            Step();
            trail += (trail.empty() ? "" : " ") + Focused();
        }
        return trail;
    }

    std::vector<Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(UiFocusTest, TabWalksTheButtonsInReadingOrderAndWrapsShiftTabGoesBack) {
    EXPECT_EQ(Focused(), "-");
    // Six keys for five buttons: the sixth wraps from E to A, and the first Shift+Tab below wraps
    // back from A to E.
    EXPECT_EQ(Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"}), "A B C D E A");
    EXPECT_EQ(Keys({"Shift+Tab", "Shift+Tab"}), "E D");
    UiFocus::Clear();
    EXPECT_EQ(Keys({"Shift+Tab"}), "E") << "backwards from nothing starts at the end";
    // The ring sits on the focused button, and only there.
    ASSERT_NE(buttons[4]->GetNode()->FindChild("FocusRing"), nullptr);
    EXPECT_EQ(Keys({"Tab"}), "A");
    // One more frame passes before the old ring is looked for, so it need not be gone in the very
    // frame of the key.
    Step();
    EXPECT_EQ(buttons[4]->GetNode()->FindChild("FocusRing"), nullptr);
    EXPECT_NE(buttons[0]->GetNode()->FindChild("FocusRing"), nullptr);
}

TEST_F(UiFocusTest, ArrowsGoToTheNearestButtonThatWayAndStopAtTheEdge) {
    EXPECT_EQ(Keys({"Down"}), "A") << "the first arrow takes the first button";
    // Right from B and Left from D find nothing and stay. D and E are equally far from C, 240 to
    // the side and 600 down, and the tie goes to D. Up from C takes B, 260 to the side, over A,
    // 340 to the side.
    EXPECT_EQ(Keys({"Right", "Right", "Down", "Down", "Left", "Up", "Up", "Left"}), "B B C D D C B A");
}

TEST_F(UiFocusTest, ReturnAndSpacePressTheFocusedButtonOnlyWhileATapCould) {
    EventSystem::Key("Return");
    Step();
    EXPECT_TRUE(clicks.empty()) << "nothing focused";
    Keys({"Tab", "Tab"});
    EventSystem::Key("Return");
    // Both keys are sent before a frame runs and both must count, so B is clicked twice.
    EventSystem::Key("Space");
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B"}));

    // Disabled and switched-off buttons are passed over; one that goes out of use loses the focus.
    buttons[2]->SetInteractable(false);
    // Two ways to be out of use: C by its own flag, D by a group on its node. From B the next
    // stops are therefore E and, after wrapping, A.
    buttons[3]->GetNode()->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_EQ(Keys({"Tab", "Tab"}), "E A");
    buttons[0]->SetInteractable(false);
    // No key is sent in this frame, so disabling A has to be enough to drop the focus.
    Step();
    EXPECT_EQ(Focused(), "-");
}

TEST_F(UiFocusTest, ACoveredButtonIsOutOfReachAndAScreenSizedOneIsNoStop) {
    // A popup: a screen-sized backdrop button, and a close button on it over where C is.
    Button* backdrop = UiBuilder::AddButton(Canvas(), "Backdrop", "", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Button* close = UiBuilder::AddButton(Canvas(), "Close", "", {0, 1}, {540, -900}, {200, 100});
    // The backdrop gets a listener like a working button, so it is not passed over for want of
    // one.
    backdrop->AddListener([] {});
    close->AddListener([this] { clicks.push_back("Close"); });
    Step();
    // A lies under the backdrop, so focus given to it from code has to be gone a frame later.
    UiFocus::Focus(buttons[0]->GetNode());
    Step();
    EXPECT_EQ(Focused(), "-") << "the focus went under the backdrop";
    // Close is the one stop left: Tab wraps back to it and Down finds nothing further.
    EXPECT_EQ(Keys({"Tab", "Tab", "Down"}), "Close Close Close");
    EventSystem::Key("Return");
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
}

// A picture laid over a button's middle leaves the rest of it to a finger, so the keyboard
// reaches it too; the screen check names a button whose ring would stand outside the window.
TEST_F(UiFocusTest, AButtonWithItsMiddleCoveredIsStillAStopAndTheScreenCheckSaysWhatIsWrong) {
    EXPECT_EQ(UiFocus::KeyboardReachProblem(), "");
    // A coin picture that takes taps, over the middle of C.
    Node* coin = UiBuilder::AddPanel(Canvas(), "Coin", {0, 1}, {540, -900}, {80, 80});
    coin->AddComponent<Image>();
    Step();
    const std::vector<Node*> walk = UiFocus::Reachable();
    EXPECT_NE(std::find(walk.begin(), walk.end(), buttons[2]->GetNode()), walk.end());
    EXPECT_EQ(UiFocus::KeyboardReachProblem(), "");

    UiFocus::Focus(buttons[1]->GetNode());
    // F hangs past the right edge of the window, its middle still on it.
    UiBuilder::AddButton(Canvas(), "F", "", {0, 1}, {1040, -1200}, {240, 120})->AddListener([] {});
    Step();
    EXPECT_EQ(UiFocus::KeyboardReachProblem(), "the focus ring of \"F\" falls outside the window");
    EXPECT_EQ(Focused(), "B") << "the check leaves the focus where it was";
}

TEST_F(UiFocusTest, AKeyTakenByASceneHandlerNeverMovesTheFocusAndATapClearsIt) {
    Root()->AddComponent<Taker>("Tab");
    // Tab is taken, so the first Down starts from nothing and picks A. The next goes to C and not
    // to B, whose centre is just 10 units lower than A's and counts as the same row.
    EXPECT_EQ(Keys({"Tab", "Down", "Down"}), "- A C");
    // Empty canvas below the bottom row, so no button is pressed and the tap alone clears the
    // focus and its ring.
    Tap(100, 1800);
    EXPECT_EQ(Focused(), "-");
    EXPECT_EQ(buttons[2]->GetNode()->FindChild("FocusRing"), nullptr);
}

namespace {
// Journals hovers and exits by node name. A move inside the node is one more hover entry, not a
// separate kind of event.
class Hovered : public Component, public PointerHoverHandler {
  public:
    explicit Hovered(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerHover(const PointerEvent&) override { journal_->push_back(GetNode()->name + ":hover"); }
    void OnPointerExit(const PointerEvent&) override { journal_->push_back(GetNode()->name + ":exit"); }

  private:
    std::vector<std::string>* journal_;
};
}  // namespace

TEST_F(UiFocusTest, AHoveringMouseEntersMovesAndLeavesAndAPressEndsTheHover) {
    std::vector<std::string> journal;
    // Two plain pictures where A and B are (buttons answer hovers themselves, below).
    for (Button* b : buttons) b->GetNode()->SetActive(false);
    for (auto [name, x] : {std::pair{"A", 200.0f}, {"B", 800.0f}}) {
        Node* n = UiBuilder::AddPanel(Canvas(), name, {0, 1}, {x, -300}, {240, 120});
        n->AddComponent<Image>();
        n->AddComponent<Hovered>(&journal);
    }
    auto hover = [](float x, float y) { EventSystem::PointerHover(At(x, y)); };
    hover(200, 300);
    Step();
    hover(210, 300);
    hover(220, 300);  // moves within a frame count once, at the last place
    Step();
    hover(800, 300);
    Step();
    hover(540, 600);  // over nothing that listens
    Step();
    // The moves to 210 and 220 make one entry between them. Crossing over in one frame gives A its
    // exit before B gets its hover.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:hover", "A:hover", "A:exit", "B:hover", "B:exit"}));

    journal.clear();
    hover(200, 300);
    Step();
    Down(200, 300, 0);  // a finger lands: no hover goes on under it
    Step();
    Up(200, 300, 0);
    Step();
    hover(800, 300);
    // Sent in the same frame as the hover over B, and B must still get both, the hover first and
    // then the exit.
    EventSystem::PointerLeave();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:hover", "A:exit", "B:hover", "B:exit"}));
}

TEST_F(UiFocusTest, AButtonGrowsALittleUnderAHoveringMouseAndNotWhileDisabled) {
    auto scale = [](Button* b) { return b->GetNode()->GetComponent<RectTransform>()->feedbackScale; };
    EventSystem::PointerHover(At(200, 300));
    // A tenth of a second lets the scale settle, so it can be compared with its target value.
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(scale(buttons[0]), buttons[0]->hoverScale);
    EventSystem::PointerHover(At(800, 300));
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(scale(buttons[0]), 1);
    EXPECT_FLOAT_EQ(scale(buttons[1]), buttons[1]->hoverScale);
    // A press squeezes it as a tap does; it comes back to rest on release.
    Down(800, 300);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(scale(buttons[1]), buttons[1]->pressedScale);
    Up(800, 300);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(scale(buttons[1]), 1);
    buttons[2]->SetInteractable(false);
    EventSystem::PointerHover(At(540, 900));
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(scale(buttons[2]), 1);
}

TEST_F(UiFocusTest, ATextFieldIsAStopAndReturnThereStartsTyping) {
    // A name field between C and the bottom row, clipping its text as the profile's does.
    Node* fieldNode = UiBuilder::AddPanel(Canvas(), "Name", {0, 1}, {540, -1200}, {600, 120});
    fieldNode->AddComponent<Image>();
    fieldNode->AddComponent<RectMask>();
    auto* field = fieldNode->AddComponent<InputField>();
    Step();
    // The field's centre at y 1200 puts it after C at 900 and before the bottom row at 1500 in
    // reading order.
    EXPECT_EQ(Keys({"Tab", "Tab", "Tab", "Tab"}), "A B C Name");
    EXPECT_NE(fieldNode->FindChild("FocusRing"), nullptr);
    EXPECT_EQ(EventSystem::Focused(), nullptr) << "focused for the keys, not yet typing";
    EventSystem::Key("Return");
    Step();
    ASSERT_EQ(EventSystem::Focused(), field);
    EventSystem::TextInput("Zoe");
    EventSystem::Key("Tab");  // the field has the keys while typing
    // The three inputs are handled in the order sent: the text, a Tab that neither moves the ring
    // nor adds to the text, and Return, which ends the edit. The ring is still on the field, so
    // the next Tab goes on to D.
    EventSystem::Key("Return");
    Step();
    EXPECT_EQ(field->Text(), "Zoe");
    EXPECT_EQ(EventSystem::Focused(), nullptr);
    EXPECT_EQ(Keys({"Tab"}), "D");
    field->interactable = false;
    EXPECT_EQ(Keys({"Shift+Tab"}), "C") << "a field that takes no typing is passed over";
}

TEST_F(UiFocusTest, ATextFieldHearsShiftedKeysWithoutTheShift) {
    Node* fieldNode = UiBuilder::AddPanel(Canvas(), "name", {0.5f, 0.5f}, {0, 300}, {600, 100});
    fieldNode->AddComponent<Image>();
    auto* field = fieldNode->AddComponent<InputField>();
    // The field is 300 above the middle of the canvas: 960 - 300 = 660.
    Tap(540, 660);
    ASSERT_TRUE(field->IsFocused());
    EventSystem::TextInput("Ab");
    // Has to act as a plain Backspace and delete the b.
    EventSystem::Key("Shift+Backspace");
    Step();
    EXPECT_EQ(field->Text(), "A");
    EXPECT_EQ(Focused(), "-") << "keys for the field do not walk the buttons";
}

TEST_F(UiFocusTest, DownAtTheEndOfWhatAListShowsScrollsItToTheNextRow) {
    // The five buttons of the menu go away; a list of eight rows 300 apart in a 700-high view.
    for (Button* b : buttons) b->GetNode()->SetActive(false);
    Node* viewNode = UiBuilder::AddPanel(Canvas(), "view", {0.5f, 0.5f}, {0, 0}, {800, 700});
    viewNode->AddComponent<Image>();
    viewNode->AddComponent<RectMask>();
    auto* view = viewNode->AddComponent<ScrollView>();
    Node* content = UiBuilder::AddPanel(viewNode, "content", {0, 1}, {0, 0}, {800, 2400}, {0, 1});
    content->GetComponent<RectTransform>()->anchorMax = {1, 1};
    content->GetComponent<RectTransform>()->sizeDelta = {0, 2400};
    view->content = content->GetComponent<RectTransform>();
    // Row i is centred 150 + 300 * i below the content's top. At first the view holds row0 and
    // row1 whole, a strip of row2 from 650 to 700, and nothing of row3, which starts at 950.
    for (int i = 0; i < 8; ++i) {
        Button* row = UiBuilder::AddButton(content, "row" + std::to_string(i), "", {0.5f, 1},
                                           {0, -150 - 300.0f * static_cast<float>(i)}, {600, 200});
        row->AddListener([] {});
    }
    Step();
    EXPECT_EQ(Keys({"Tab", "Down", "Down", "Down"}), "row0 row1 row2 row3");
    EXPECT_GT(view->NormalizedPosition(), 0) << "the list moved to show the focused row";
    EXPECT_EQ(Keys({"Down", "Down", "Down", "Down"}), "row4 row5 row6 row7");
    // Row7 ends at 2250 + 100 = 2350, so showing it whole takes an offset of 2350 - 700 = 1650 out
    // of the possible 2400 - 700 = 1700, about 0.97.
    EXPECT_GT(view->NormalizedPosition(), 0.9f) << "scrolled as far as the last row needs";
    EXPECT_EQ(Keys({"Down"}), "row7") << "the end of the list";
    EXPECT_EQ(Keys({"Up", "Up", "Up", "Up", "Up", "Up", "Up"}), "row6 row5 row4 row3 row2 row1 row0");
    // Row0 starts 50 below the content's top, so it is in full view even when the list rests 50 of
    // 1700 short of its start, about 0.03.
    EXPECT_LT(view->NormalizedPosition(), 0.1f);
}
