/*
 * Feeds taps, drags, text and keys to a headless engine and checks which UI component reacts, in
 * what order, and how far things move. Journals of strings and click counters serve as the record:
 * a test sends input through the fixture's helpers, steps frames, then compares the record.
 * Positions given to the helpers run y down from the top-left of a 1080 by 1920 canvas, while
 * panel positions run y up from their anchor, so signs flip between the two. A second fixture
 * builds a scrolling list and checks how dragging, coasting, clipping and clicking share one
 * pointer.
 */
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
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Writes every event it gets, with the pointer id, into a shared journal.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public DragHandler {
  public:
    // The journal is borrowed and must outlive the events sent to this component. Several
    // recorders can share one, which is what shows the order of events across nodes.
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }

  private:
    void Note(const char* what, const PointerEvent& e) {
        // An entry reads node:event:pointer id, so a tap on node a with the helpers' default
        // pointer starts with a:down:-1.
        journal_->push_back(GetNode()->name + ":" + what + ":" + std::to_string(e.pointerId));
    }
    std::vector<std::string>* journal_;
};

}  // namespace

class PointerEventsTest : public RenderFixture {
  protected:
    // The {0, 1} anchor is the parent's top-left corner, from which y runs up, so a centre of
    // {500, 500} becomes the position {500, -500}. That matches canvas units as long as the parent
    // fills the canvas, as it does in the calls here. The Image makes the node a raycast target
    // and the Recorder makes it a handler; with the Image alone it would be hit but hear nothing
    // itself.
    Node* Target(Node* parent, const char* name, Vector2 centre, Vector2 size) {
        Node* n = UiBuilder::AddPanel(parent, name, {0, 1}, {centre.x, -centre.y}, size);
        n->AddComponent<Image>();
        n->AddComponent<Recorder>(&journal);
        return n;
    }
    std::vector<std::string> journal;
};

TEST_F(PointerEventsTest, TopMostTargetGetsThePressAndBlockersStopIt) {
    Node* canvas = Canvas();
    Node* below = Target(canvas, "below", {500, 500}, {400, 400});
    // below covers x 300 to 700 and above covers x 400 to 800, so x 650 lies in both and x 350 in
    // below alone. The later sibling is in front.
    Node* above = Target(canvas, "above", {600, 500}, {400, 400});

    EXPECT_EQ(UiSystem::Raycast(At(650, 500))->GetNode(), above);
    EXPECT_EQ(UiSystem::Raycast(At(350, 500))->GetNode(), below);
    EXPECT_EQ(UiSystem::Raycast(At(1000, 1500)), nullptr);

    // A graphic that does not catch rays lets the press through ...
    above->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UiSystem::Raycast(At(650, 500))->GetNode(), below);
    above->GetComponent<Image>()->raycastTarget = true;
    // ... and so does a group that does not block, or an inactive node.
    auto* group = above->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(UiSystem::Raycast(At(650, 500))->GetNode(), below);
    group->blocksRaycasts = true;
    above->SetActive(false);
    EXPECT_EQ(UiSystem::Raycast(At(650, 500))->GetNode(), below);
    above->SetActive(true);
    // A popup squeezed to scale 0 covers nothing.
    above->localScale = {0, 0};
    // x 600 is the centre of above, the point it shrinks to at scale 0, and is still inside below.
    EXPECT_EQ(UiSystem::Raycast(At(600, 500))->GetNode(), below);
    above->localScale = {1, 1};

    // A blocking image with no handler swallows the press: nothing under it hears of it.
    UiBuilder::AddStretched(canvas, "blocker")->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    Tap(650, 500);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerEventsTest, KeptCanvasIsAboveTheScene) {
    Node* scene = Target(Canvas(), "scene", {540, 960}, {300, 300});
    // This canvas hangs under another root than the scene's. Both targets have the same centre and
    // size, so which one is hit first depends on the canvases alone.
    Node* keptCanvas = UiBuilder::AddCanvas(Scenes::KeptRoot(), "Popups");
    Node* popup = Target(keptCanvas, "popup", {540, 960}, {300, 300});
    EXPECT_EQ(UiSystem::Raycast(At(540, 960))->GetNode(), popup);
    const auto all = UiSystem::RaycastAll(At(540, 960));
    ASSERT_EQ(all.size(), 2u);
    // Hits are listed from front to back, so index 1 is what the popup covers.
    EXPECT_EQ(all[1]->GetNode(), scene);
}

TEST_F(PointerEventsTest, TapClicksButAReleaseElsewhereOrADragDoesNot) {
    Target(Canvas(), "a", {300, 300}, {200, 200});
    Target(Canvas(), "b", {800, 300}, {200, 200});

    Tap(300, 300);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down:-1", "a:up:-1", "a:click:-1"}));

    journal.clear();
    Down(300, 300);
    Step();
    // b spans x 700 to 900, so the release lands on it. The up still goes to a, which took the
    // press, and neither of them gets a click.
    Up(800, 300);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down:-1", "a:up:-1"}));

    // Past the threshold a press becomes a drag: begin, steps, end, and no click,
    // even when it comes back and ends on the same target.
    journal.clear();
    Down(300, 300, 0);
    Step();
    Move(310, 300, 0);  // inside the threshold: nothing yet
    Step();
    Move(360, 300, 0);
    Step();
    Move(300, 300, 0);
    Step();
    Up(300, 300, 0);
    Step();
    // The move to 360 gives both the begin and the first drag; the move back to 300 gives the
    // second drag. On release the up comes before the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down:0", "a:begin:0", "a:drag:0", "a:drag:0", "a:up:0",
                                                 "a:end:0"}));
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerUpTheTree) {
    Node* list = Target(Canvas(), "list", {540, 960}, {600, 600});
    // The row has an image but no handler and lies in the middle of the list, so the tap at the
    // list's centre hits the row first. The events then climb to the list, whose name is the one
    // in the journal.
    Node* row = UiBuilder::AddPanel(list, "row", {0.5f, 0.5f}, {0, 0}, {500, 100});
    row->AddComponent<Image>();
    Tap(540, 960);
    EXPECT_EQ(journal, (std::vector<std::string>{"list:down:-1", "list:up:-1", "list:click:-1"}));
}

TEST_F(PointerEventsTest, ButtonListenersInteractableAndGroups) {
    Button* button = UiBuilder::AddButton(Canvas(), "ok", "", {0.5f, 0.5f}, {0, 0}, {300, 120});
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    // Adding 10 tells the two listeners apart in one counter: the first tap gives 1 + 10 = 11, and
    // once the second listener is removed by its id a tap adds 1, giving 12.
    const int second = button->AddListener([&] { clicks += 10; });
    Tap(540, 960);
    EXPECT_EQ(clicks, 11);

    button->RemoveListener(second);
    Tap(540, 960);
    EXPECT_EQ(clicks, 12);

    button->SetInteractable(false);
    Tap(540, 960);
    EXPECT_EQ(clicks, 12);
    button->SetInteractable(true);

    // The group sits on the canvas, an ancestor of the button, so interactable = false has to
    // reach down the tree even though the button's own flag is true.
    auto* group = Canvas()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(540, 960);
    EXPECT_EQ(clicks, 12);
    group->interactable = true;

    button->RemoveAllListeners();
    Tap(540, 960);
    EXPECT_EQ(clicks, 12);
    EXPECT_EQ(button->ListenerCount(), 0u);
}

TEST_F(PointerEventsTest, ButtonSqueezesWhilePressedAndRecovers) {
    Button* button = UiBuilder::AddButton(Canvas(), "ok", "", {0.5f, 0.5f}, {0, 0}, {300, 120});
    auto* rt = button->GetNode()->GetComponent<RectTransform>();
    Down(540, 960);
    // Ten frames give the squeeze time to reach pressedScale; a check right after the press could
    // find it part way.
    Step(10);
    EXPECT_NEAR(rt->feedbackScale, button->pressedScale, 1e-4f);
    Up(540, 960);
    Step(10);
    EXPECT_NEAR(rt->feedbackScale, 1, 1e-4f);

    // A full-screen backdrop button stays put.
    Button* backdrop = UiBuilder::AddButton(Canvas(), "backdrop", "", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    // This point is outside the 300 by 120 button in the middle, so the press belongs to the
    // backdrop. Its scale is compared exactly below, since it must not animate at all.
    Down(100, 100);
    Step(10);
    EXPECT_EQ(backdrop->GetNode()->GetComponent<RectTransform>()->feedbackScale, 1);
    Up(100, 100);
    Step();
}

// Time runs out while the finger is still on a booster: the button greys out and springs back.
TEST_F(PointerEventsTest, AButtonDisabledWhilePressedSpringsBack) {
    Button* button = UiBuilder::AddButton(Canvas(), "hint", "", {0.5f, 0.5f}, {0, 0}, {300, 120});
    auto* rt = button->GetNode()->GetComponent<RectTransform>();
    int clicks = 0;
    button->AddListener([&clicks] { ++clicks; });
    Down(540, 960);
    Step(10);
    // The pointer is still down here. The scale has to return before the up arrives, and that up
    // must not count as a click.
    button->SetInteractable(false);
    Step(10);
    EXPECT_NEAR(rt->feedbackScale, 1, 1e-4f);
    Up(540, 960);
    Step(10);
    EXPECT_NEAR(rt->feedbackScale, 1, 1e-4f);
    EXPECT_EQ(clicks, 0);
    // Enabling the button and tapping again shows that the interrupted press left nothing behind
    // that would swallow the next click.
    button->SetInteractable(true);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
    Step(10);
    EXPECT_NEAR(rt->feedbackScale, 1, 1e-4f);
}

TEST_F(PointerEventsTest, ListenerThatDestroysItsButtonIsSafe) {
    Button* button = UiBuilder::AddButton(Canvas(), "close", "", {0.5f, 0.5f}, {0, 0}, {300, 120});
    Node* node = button->GetNode();
    int clicks = 0;
    // The lambda holds a plain pointer to the node it destroys. It is used in the first tap alone,
    // because the second tap finds no button and calls no listener.
    button->AddListener([node, &clicks] {
        ++clicks;
        node->Destroy();
    });
    // Registered after the destroying listener and still called within the same click, so the
    // first tap gives 2. The second tap leaves it at 2.
    button->AddListener([&clicks] { ++clicks; });
    Tap(540, 960);
    EXPECT_EQ(clicks, 2);
    Tap(540, 960);
    EXPECT_EQ(clicks, 2);
}

class ScrollViewTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Node* viewNode = UiBuilder::AddPanel(Canvas(), "view", {0.5f, 0.5f}, {0, 0}, {800, 1000});
        viewNode->AddComponent<Image>();
        viewNode->AddComponent<RectMask>();
        view = viewNode->AddComponent<ScrollView>();
        Node* contentNode = UiBuilder::AddPanel(viewNode, "content", {0, 1}, {0, 0}, {800, 3000}, {0, 1});
        // With anchors from {0, 1} to {1, 1} the width follows the view, so sizeDelta.x means no
        // extra width, while sizeDelta.y is still the full height.
        contentNode->GetComponent<RectTransform>()->anchorMax = {1, 1};
        contentNode->GetComponent<RectTransform>()->sizeDelta = {0, 3000};
        content = contentNode->GetComponent<RectTransform>();
        view->content = content;
        // Centred 100 below the content's top, which is canvas y 460 + 100 = 560 when the list is
        // at the top. The row then covers y 485 to 635, so a drag from y 600 starts on it.
        row = UiBuilder::AddButton(contentNode, "row", "", {0.5f, 1}, {0, -100}, {700, 150});
        row->AddListener([this] { ++rowClicks; });
    }

    // Moves in equal steps, one per frame: Drag(600, 400, 10) goes up 20 units a frame. A falling
    // y scrolls towards the end of the list. The last move already reaches toY and the release
    // follows without a rest, so the list is let go at speed. frames must be at least 1, or no
    // move is sent at all.
    void Drag(float fromY, float toY, int frames) {
        Down(540, fromY);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Move(540, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(frames));
            Step();
        }
        Up(540, toY);
        Step();
    }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    Button* row = nullptr;
    int rowClicks = 0;
};

TEST_F(ScrollViewTest, DragScrollsCoastsAndStops) {
    // The row's button does not drag, so a drag on it moves the list and does not click.
    Drag(600, 400, 10);
    EXPECT_EQ(rowClicks, 0);
    const float afterDrag = content->anchoredPosition.y;
    // The release frame already coasts a little.
    EXPECT_GE(afterDrag, 199);
    EXPECT_LE(afterDrag, 240);
    EXPECT_GT(view->Velocity(), 0);
    Step(10);
    EXPECT_GT(content->anchoredPosition.y, afterDrag);
    // Long enough for the coast to run out. The velocity has to reach exactly 0, and the position
    // must then hold still.
    Step(600);
    EXPECT_EQ(view->Velocity(), 0);
    const float rest = content->anchoredPosition.y;
    Step(30);
    EXPECT_EQ(content->anchoredPosition.y, rest);

    // Never past either end.
    Drag(500, 1450, 5);
    Step(300);
    EXPECT_EQ(content->anchoredPosition.y, 0);
    // A hard fling of 300 units a frame towards the end. The limit is 3000 - 1000 = 2000, with a
    // little room for float rounding.
    Drag(1400, 500, 3);
    Step(300);
    EXPECT_LE(content->anchoredPosition.y, 2000.01f);

    // A tap on the row still clicks it (the list is back at the top).
    view->ScrollToTop();
    // 960 - 500 is the viewport's top edge at y 460, and the row's centre is 100 below it, so the
    // tap lands at y 560. A count of 1 also shows that none of the drags clicked the row.
    Tap(540, 960 - 500 + 100);
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(ScrollViewTest, AFingerThatRestsBeforeLiftingDoesNotFling) {
    Down(540, 900);
    Step();
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 50 units take the finger from 900 to 600, where it then rests.
        Move(540, 900 - 50.0f * static_cast<float>(i));
        Step();
    }
    EXPECT_GT(view->Velocity(), 0);
    // The frames keep coming while the finger rests, so its speed can run down.
    Step();
    EXPECT_TRUE(Runtime::WantsFrames());
    Step(30);
    EXPECT_EQ(view->Velocity(), 0);
    const float held = content->anchoredPosition.y;
    // The release comes at the place of the last move and with no speed left, so it adds neither a
    // drag nor a coast.
    Up(540, 600);
    Step(60);
    EXPECT_EQ(content->anchoredPosition.y, held);
}

TEST_F(ScrollViewTest, StopDisableAndScrollToTop) {
    Drag(900, 500, 4);
    // The drag was let go at 100 units a frame, so without this call the ten frames below would
    // carry the list on.
    view->StopMovement();
    const float y = content->anchoredPosition.y;
    Step(10);
    EXPECT_EQ(content->anchoredPosition.y, y);

    view->ScrollToTop();
    EXPECT_EQ(content->anchoredPosition, Vector2(0, 0));
    // The same drag is sent with the view disabled and then enabled, so the second result shows
    // that the first stayed at 0 because of the flag and not because the drag missed.
    view->SetEnabled(false);
    Drag(900, 500, 4);
    EXPECT_EQ(content->anchoredPosition.y, 0);
    view->SetEnabled(true);
    Drag(900, 500, 4);
    EXPECT_GT(content->anchoredPosition.y, 0);
}

TEST_F(ScrollViewTest, ClipsPressesToItsViewport) {
    // The content runs far below the viewport; what is clipped away cannot be pressed.
    Button* hidden =
        UiBuilder::AddButton(content->GetNode(), "hidden", "", {0.5f, 1}, {0, -1400}, {700, 150});
    int clicks = 0;
    hidden->AddListener([&] { ++clicks; });
    Tap(540, 960 - 500 + 1400);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, InputFieldTakesTextUntilReturn) {
    Node* fieldNode = UiBuilder::AddPanel(Canvas(), "name", {0.5f, 0.5f}, {0, 0}, {600, 100});
    fieldNode->AddComponent<Image>();
    auto* field = fieldNode->AddComponent<InputField>();
    field->textLabel = UiBuilder::AddLabel(fieldNode, "text", "", "", 40, Color(0, 0, 0, 1), {0.5f, 0.5f},
                                           {0, 0}, {580, 90});
    field->characterLimit = 5;
    std::string ended;
    field->onEndEdit = [&](const std::string& s) { ended = s; };

    // No field has focus yet, so this text must be dropped and must not turn up once the field is
    // tapped.
    EventSystem::TextInput("ignored");
    Step();
    EXPECT_EQ(field->Text(), "");

    Tap(540, 960);
    EXPECT_TRUE(field->IsFocused());
    EventSystem::TextInput("Zoé");
    // The limit counts characters, not bytes: é takes two bytes in UTF-8 and counts once. After
    // Zoé there is room for two more, giving Zoé12, and Backspace then takes off the 2.
    EventSystem::TextInput("12345");
    EventSystem::Key("Backspace");
    Step();
    EXPECT_EQ(field->Text(), "Zoé1");
    // The bar is a caret shown in the label during the edit. Text() and the string passed to
    // onEndEdit leave it out.
    EXPECT_EQ(field->textLabel->text, "Zoé1|");
    EventSystem::Key("Return");
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "Zoé1");
    EXPECT_EQ(field->textLabel->text, "Zoé1");

    // A press elsewhere ends an edit too.
    Tap(540, 960);
    Tap(100, 100);
    EXPECT_FALSE(field->IsFocused());
}

// Tapping into the field being edited (to place the caret, say) keeps the edit going.
TEST_F(PointerEventsTest, ATapOnTheFieldBeingEditedDoesNotEndTheEdit) {
    Node* fieldNode = UiBuilder::AddPanel(Canvas(), "name", {0.5f, 0.5f}, {0, 0}, {600, 100});
    fieldNode->AddComponent<Image>();
    auto* field = fieldNode->AddComponent<InputField>();
    int ends = 0;
    // Calls are counted because a tap that ended the edit and at once began a new one would still
    // leave the field focused.
    field->onEndEdit = [&ends](const std::string&) { ++ends; };
    Tap(540, 960);
    ASSERT_TRUE(field->IsFocused());
    EventSystem::TextInput("Zo");
    Tap(540, 960);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(ends, 0);
    // What was typed before the second tap has to stay, so that this letter makes Zoe.
    EventSystem::TextInput("e");
    EventSystem::Key("Return");
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(field->Text(), "Zoe");
}

namespace {
// Writes down whatever key it hears, not just one, as node:key. The journal belongs to the test,
// and sharing it between components records their order.
class BackKey : public Component, public KeyHandler {
  public:
    explicit BackKey(std::vector<std::string>* keys) : keys_(keys) {}
    void OnKey(const std::string& name) override { keys_->push_back(GetNode()->name + ":" + name); }

  private:
    std::vector<std::string>* keys_;
};
}  // namespace

TEST_F(PointerEventsTest, KeysReachHandlersUnlessATextFieldHasFocus) {
    Root()->CreateChild("menu")->AddComponent<BackKey>(&journal);
    Scenes::KeptRoot()->CreateChild("popups")->AddComponent<BackKey>(&journal);
    Node* hidden = Root()->CreateChild("hidden");
    hidden->AddComponent<BackKey>(&journal);
    // The node stays in the tree with its handler, but being inactive it must not be called.
    hidden->SetActive(false);
    EventSystem::Key("Escape");
    Step();
    // The current scene's handler hears the key before the one under the kept root.
    EXPECT_EQ(journal, (std::vector<std::string>{"menu:Escape", "popups:Escape"}));

    journal.clear();
    Node* fieldNode = UiBuilder::AddPanel(Canvas(), "name", {0.5f, 0.5f}, {0, 0}, {600, 100});
    fieldNode->AddComponent<Image>();
    fieldNode->AddComponent<InputField>();
    // The handlers on menu and popups are still active, so the empty journal below means that the
    // focused field kept the key from them.
    Tap(540, 960);
    EventSystem::Key("Backspace");
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScrollViewTest, APointerListenerTakesOnlyTheEventsItHasFunctionsFor) {
    // A row that only listens for clicks: drags on it still move the list.
    Node* listRow =
        UiBuilder::AddPanel(content->GetNode(), "listening row", {0.5f, 1}, {0, -300}, {700, 150});
    listRow->AddComponent<Image>();
    auto* listener = listRow->AddComponent<PointerListener>();
    std::vector<std::string> seen;
    listener->onClick = [&seen](const PointerEvent&) { seen.push_back("click"); };
    listener->onDown = [&seen](const PointerEvent&) { seen.push_back("down"); };
    // The row's centre while the list is at the top: the viewport starts at 960 - 500 = 460 and
    // the row is 300 below that, so 760.
    const float rowY = 960 - 500 + 300;
    Drag(rowY, rowY - 200, 10);
    EXPECT_GE(content->anchoredPosition.y, 199);
    // Without a drag function the listener is passed by and the drag goes to the list. It does
    // hear the press, but the drag rules out a click.
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));

    // The coast has to end and the list return to the top, or rowY would no longer be the row's
    // centre.
    Step(600);
    view->ScrollToTop();
    Tap(540, rowY);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "down", "click"}));

    // Once it listens for drags itself, the list no longer moves.
    listener->onDrag = [&seen](const PointerEvent&) { seen.push_back("drag"); };
    seen.clear();
    Drag(rowY, rowY - 200, 10);
    Step(60);
    EXPECT_EQ(content->anchoredPosition.y, 0);
    // Ten moves of 20 units give ten drags, so the first move is already past the threshold, which
    // a move of 10 units did not cross in the tap test. The list stays at 0 because the row,
    // nearer to the press, now takes the drag.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "drag"), 10);
}
