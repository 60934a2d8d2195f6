#include <functional>

#include "MenuTestSupport.h"
#include "content/SceneNames.h"
#include "engine/Scenes.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "menus/ChapterLevelController.h"
#include "menus/ChapterLevelScene.h"
#include "menus/FragmentPage.h"
#include "menus/SnapPagerController.h"
#include "menus/UILevelItem.h"

using engine::PointerEvent;
using engine::Scenes;

namespace {

class ChapterLevelTest : public MenuTest {
  protected:
    void Open() {
        LoadLikeStartUp();
        Scenes::Register(SceneNames::CHAPTERLEVEL,
                         [this](engine::Node* root) { ChapterLevelScene::Build(root, playerProgress); });
        ASSERT_TRUE(Scenes::Load(SceneNames::CHAPTERLEVEL));
        engine.Step(3);
        c = engine.Root()->GetComponentInChildren<ChapterLevelController>();
        ASSERT_NE(c, nullptr);
        // Drags are measured in the page area's own units, which the layout pass sets up.
        engine::UiSystem::Layout();
    }

    // Takes canvas units and converts them to screen positions, so the distances in the tests
    // don't depend on the window size. Pointer id 0 throughout makes all events belong to one
    // finger.
    PointerEvent At(float referenceX) const {
        PointerEvent e;
        e.pointerId = 0;
        e.position = engine::Canvas::ReferenceToScreen({referenceX, 960});
        return e;
    }

    // A drag of `distance` canvas units to the right over `seconds`, one step per frame.
    void Drag(float distance, double seconds) {
        // At 60 frames per second, a drag of -600 over 1.0 second becomes 60 moves of 10 units.
        // The last move already reaches the full distance, so the release adds none. Under 1/60
        // second there would be no moves at all, which is why the flick test sends its events
        // itself.
        const int frames = static_cast<int>(seconds * 60);
        c->pager->OnBeginDrag(At(540));
        for (int i = 1; i <= frames; ++i) {
            engine.Step();
            c->pager->OnDrag(At(540 + distance * static_cast<float>(i) / static_cast<float>(frames)));
        }
        c->pager->OnEndDrag(At(540 + distance));
    }

    // How far the centre page is off its rest place.
    float CentreX() const { return c->pager->CenterOffset(); }
    bool Visible(engine::Button* b) const { return b->GetNode()->ActiveSelf(); }

    ChapterLevelController* c = nullptr;
};

}  // namespace

TEST_F(ChapterLevelTest, NextReachesOneWorldPastThePlayersAndNoFurther) {
    Open();
    EXPECT_EQ(c->centerIndex, 0);
    EXPECT_EQ(c->maxWorldIndex, 1);
    EXPECT_FALSE(Visible(c->prevButton));
    EXPECT_TRUE(Visible(c->nextButton));
    const std::string firstTitle = c->lbChapterTitle->text;

    c->OnButtonNextClicked();
    c->OnButtonNextClicked();  // ignored while the pages move
    EXPECT_EQ(c->centerIndex, 1);
    EXPECT_NE(c->lbChapterTitle->text, firstTitle);
    engine.StepSeconds(0.5);
    EXPECT_FALSE(c->suspendLayout);
    EXPECT_EQ(c->centerIndex, 1);
    EXPECT_FLOAT_EQ(CentreX(), 0);
    EXPECT_FLOAT_EQ(c->centerPage->GetNode()->localScale.x, 1);
    EXPECT_TRUE(Visible(c->prevButton));
    EXPECT_FALSE(Visible(c->nextButton));
    c->OnButtonNextClicked();
    EXPECT_EQ(c->centerIndex, 1);

    // The second world is locked in a new record: its page shows the lock, what opens it, and its
    // first two rows of levels, locked, read without writing the world's saved copy.
    FragmentPage* locked = c->centerPage;
    EXPECT_TRUE(locked->lbLockMessage->GetNode()->ActiveSelf());
    EXPECT_EQ(locked->lbLockMessage->text, "Win every level of " +
                                               playerProgress.gameWorldDataList->dataList[0].title +
                                               " to open this chapter");
    EXPECT_TRUE(locked->content->ActiveSelf());
    EXPECT_FALSE(locked->gameLevelDataList);
    for (size_t i = 0; i < locked->arrayLevels.size(); ++i) {
        SCOPED_TRACE(i);
        UILevelItem* item = locked->arrayLevels[i];
        ASSERT_EQ(item->GetNode()->ActiveSelf(), i < FragmentPage::PREVIEW_LEVELS);
        if (i >= FragmentPage::PREVIEW_LEVELS) continue;
        EXPECT_TRUE(item->gameLevel->isLocked);
        EXPECT_EQ(item->labelTitle->text, std::to_string(i + 1));
    }
    EXPECT_FALSE(FileExists(GameWorld::GetFileUrl(playerProgress.gameWorldDataList->dataList[1].worldID)));
    c->OnGameLevelItemClicked(locked->arrayLevels[0]->GetNode());
    engine.Step(3);
    EXPECT_EQ(Scenes::CurrentName(), SceneNames::CHAPTERLEVEL);

    c->OnButtonPrevClicked();
    engine.StepSeconds(0.5);
    EXPECT_EQ(c->centerIndex, 0);
    EXPECT_EQ(c->lbChapterTitle->text, firstTitle);
}

TEST_F(ChapterLevelTest, SlowShortDragSpringsBackAndALongOneTurnsThePage) {
    Open();
    // Towards the previous world from the first: held at 150 past the rest position.
    Drag(400, 1.0);
    // Read right after the release, before any frame can start the spring back. The finger moved
    // 400, but there is no world before the first, so the page stopped at 150.
    EXPECT_FLOAT_EQ(CentreX(), 150);
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(CentreX(), 0);
    EXPECT_EQ(c->centerIndex, 0);
    EXPECT_FALSE(c->suspendLayout);

    // A next world exists in this direction, so the page follows the finger for the full 400. At
    // this slow speed that isn't enough to turn it, whereas the 600 below is.
    Drag(-400, 1.0);
    EXPECT_FLOAT_EQ(CentreX(), -400);
    engine.StepSeconds(0.5);
    EXPECT_EQ(c->centerIndex, 0);

    Drag(-600, 1.0);
    // The index has already changed at the release; the remaining slide only brings the new page
    // to rest.
    EXPECT_EQ(c->centerIndex, 1);
    engine.StepSeconds(0.8);
    EXPECT_FLOAT_EQ(CentreX(), 0);
    EXPECT_FALSE(c->suspendLayout);

    // In the last reachable world a drag onwards stops 150 past the page.
    Drag(-600, 1.0);
    EXPECT_EQ(c->centerIndex, 1);
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(CentreX(), 0);
}

TEST_F(ChapterLevelTest, AShortFastFlickTurnsThePage) {
    Open();
    // 100 units in one frame: a velocity of several units per millisecond projects past 540.
    c->pager->OnBeginDrag(At(540));
    engine.Step();
    c->pager->OnDrag(At(440));
    c->pager->OnEndDrag(At(440));
    // One frame is about 16.7 ms, so the finger moved at about 6 units per ms. Speed decides here:
    // the slow drag of 400 went four times as far and still sprang back.
    EXPECT_EQ(c->centerIndex, 1);
}

// Every level shows its number whatever its state; a locked bonus level is as grey as any locked
// one, its chest faded.
TEST_F(ChapterLevelTest, LevelButtonsShowLocksStarsAndTheCurrentLevel) {
    Open();
    FragmentPage* page = c->centerPage;
    ASSERT_TRUE(page->gameLevelDataList);
    const size_t levels = page->gameLevelDataList->dataList.size();
    for (size_t i = 0; i < page->arrayLevels.size(); ++i) {
        EXPECT_EQ(page->arrayLevels[i]->GetNode()->ActiveSelf(), i < levels) << i;
    }

    UILevelItem* item = page->arrayLevels[1];
    GameLevel level = page->gameLevelDataList->dataList[1];
    level.isLocked = false;
    level.totalStar = 2;
    item->BindGameLevel(level, true);
    EXPECT_TRUE(item->panelStars->ActiveSelf());
    EXPECT_EQ(item->star1->texture, item->starActive);
    EXPECT_EQ(item->star2->texture, item->starActive);
    EXPECT_EQ(item->star3->texture, item->star);
    EXPECT_EQ(item->labelTitle->text, level.title);

    level.totalStar = 0;
    item->BindGameLevel(level, true);
    EXPECT_FALSE(item->panelStars->ActiveSelf());

    // The player's own level shows the in-progress face, but only on its own world's page.
    level.levelID = playerProgress.Config().levelID = 1;
    item->BindGameLevel(level, true);
    EXPECT_EQ(item->imgBackground->texture, item->bgUnlockedOnProgress);
    EXPECT_TRUE(item->labelTitle->GetNode()->ActiveSelf());
    EXPECT_EQ(item->labelTitle->text, level.title);
    EXPECT_EQ(item->imgIcon->texture, item->iconOnProgress);
    item->BindGameLevel(level, false);
    EXPECT_EQ(item->imgBackground->texture, item->bgUnlocked);

    level.isLocked = true;
    level.thumbIndex = GameLevel::THUMB_BONUS;
    item->BindGameLevel(level, true);
    EXPECT_EQ(item->imgBackground->texture, item->bgLockedTreasure);
    EXPECT_EQ(item->bgLockedTreasure, item->bgLockedNormal);
    EXPECT_TRUE(item->labelTitle->GetNode()->ActiveSelf());
    EXPECT_EQ(item->imgIcon->texture, item->iconLocked);
    EXPECT_TRUE(item->imgBadge->GetNode()->ActiveSelf());
    EXPECT_LT(item->imgBadge->color.r, 1);
    level.thumbIndex = GameLevel::THUMB_NORMAL;
    item->BindGameLevel(level, true);
    EXPECT_FALSE(item->imgBadge->GetNode()->ActiveSelf());

    // A locked level only answers with its toast and stays on this scene.
    c->OnGameLevelItemClicked(item->GetNode());
    engine.Step(3);
    EXPECT_EQ(Scenes::CurrentName(), SceneNames::CHAPTERLEVEL);
}

TEST_F(ChapterLevelTest, AnUnlockedLevelIsPreparedForTheGameScene) {
    Open();
    UILevelItem* first = c->centerPage->arrayLevels[0];
    ASSERT_TRUE(first->gameLevel);
    ASSERT_FALSE(first->gameLevel->isLocked);
    c->OnGameLevelItemClicked(first->GetNode());
    engine.Step(5);
    EXPECT_EQ(playerProgress.selectedGameWorldIndex, 0);
    EXPECT_EQ(playerProgress.selectedGameLevelIndex, 0);
    ASSERT_TRUE(playerProgress.selectedGameLevelDataList);
    const int32_t world = playerProgress.gameWorldDataList->dataList[0].worldID;
    EXPECT_TRUE(
        FileExists("onprogress_" + std::to_string(world) + "_" + std::to_string(first->gameLevel->levelID)));
}

TEST_F(ChapterLevelTest, TheWheelAndThePageKeysTurnPagesAndEscapeGoesBack) {
    // EventSystem is static, so it is reset before and after the test to keep input state from
    // passing between tests.
    engine::EventSystem::Reset();
    engine::EventSystem::Install();
    Open();
    const engine::Vector2 middle = engine::Canvas::ReferenceToScreen({540, 960});
    auto settle = [this] { engine.StepSeconds(0.5); };
    // Each step starts on the page where the one before it ended, so their order matters. The
    // expected value is the page index itself, not a change.
    const struct {
        const char* what;
        std::function<void()> input;
        int32_t expected;
    } steps[] = {
        {"a touchpad's small steps add up to one",
         [&] {
             // Two steps of 0.4 make 0.8, short of a whole one. The next entry brings the sum to
             // 1.2, so the remainder has to survive the pause between the entries.
             engine::EventSystem::Scroll(middle, {0, -0.4f});
             engine::EventSystem::Scroll(middle, {0, -0.4f});
         },
         0},
        {"and turn the page once they reach a whole step",
         [&] {
             engine::EventSystem::Scroll(middle, {0, -0.4f});
         },
         1},
        {"wheel up: back",
         [&] {
             engine::EventSystem::Scroll(middle, {0, 1});
         },
         0},
        {"sideways to the right: on",
         [&] {
             // The vertical part alone would point back, as in the entry before, so reaching page
             // 1 shows that the larger sideways part decides.
             engine::EventSystem::Scroll(middle, {2, 0.5f});
         },
         1},
        {"Page Up", [] { engine::EventSystem::Key("PageUp"); }, 0},
        {"Page Down", [] { engine::EventSystem::Key("PageDown"); }, 1},
        {"Page Down past the last reachable world", [] { engine::EventSystem::Key("PageDown"); }, 1},
        {"Left with no button focused", [] { engine::EventSystem::Key("Left"); }, 0},
        {"Right", [] { engine::EventSystem::Key("Right"); }, 1},
    };
    for (const auto& s : steps) {
        s.input();
        engine.Step();
        settle();
        EXPECT_EQ(c->centerIndex, s.expected) << s.what;
    }

    // With a level focused, Left and Right walk the levels first; Escape leaves for the menu.
    engine::EventSystem::Key("PageUp");
    settle();
    engine::EventSystem::Key("Tab");  // the back button
    engine::EventSystem::Key("Tab");  // the first level
    engine.Step();
    ASSERT_NE(engine::UiFocus::Current(), nullptr);
    EXPECT_EQ(engine::UiFocus::Current()->name, "GameLevelItem");
    engine::EventSystem::Key("Right");
    engine.Step();
    settle();
    // The same key turned the page in the table above; with a level focused it only moves the
    // focus.
    EXPECT_EQ(c->centerIndex, 0);
    // An empty builder is enough, since only the name of the scene reached is checked.
    Scenes::Register(SceneNames::MAINMENU, [](engine::Node*) {});
    engine::EventSystem::Key("Escape");
    engine.Step();
    engine.StepSeconds(1.5);
    EXPECT_EQ(engine::Scenes::CurrentName(), SceneNames::MAINMENU);
    engine::EventSystem::Reset();
}

TEST_F(ChapterLevelTest, RightAtTheEndOfARowTurnsThePageAndTheFocusComesAlong) {
    engine::EventSystem::Reset();
    engine::EventSystem::Install();
    Open();
    // Two Tabs reach the first level and three Rights the fourth, which ends the row. One more
    // Right therefore has no neighbour to go to and turns the page.
    for (const char* key : {"Tab", "Tab", "Right", "Right", "Right"}) engine::EventSystem::Key(key);
    engine.Step();
    ASSERT_NE(engine::UiFocus::Current(), nullptr);
    EXPECT_EQ(c->centerIndex, 0) << "the focus walked the first row";
    engine::EventSystem::Key("Right");
    engine.Step();
    EXPECT_EQ(c->centerIndex, 1);
    // The focus is checked only after the slide, when the old page's levels are off the screen.
    engine.StepSeconds(0.6);
    // The next world is locked: no levels, so the focus lands on the nearest button left on screen.
    ASSERT_NE(engine::UiFocus::Current(), nullptr);
    EXPECT_TRUE(engine::UiFocus::IsReachable(engine::UiFocus::Current()));
    engine::EventSystem::Reset();
}

// A tall window's height goes to the pages: the rows of levels move apart, every level button
// stays inside the page area that clips them, and a drag still settles on a page.
TEST_F(ChapterLevelTest, ATallWindowSpreadsTheRowsInsideThePageArea) {
    struct Window {
        int width, height;
        // How much of the window's height the rows span, first row's top to last row's foot.
        float span;
    };
    for (const Window w : {Window{540, 960, 0.5f}, Window{1080, 2400, 0.55f}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        engine::Screen::SetSize(w.width, w.height);
        Open();
        const engine::Rect area = ScreenRectOf(c->viewRect->GetNode());
        float top = 1e9f, bottom = -1e9f;
        engine::Node* grid = c->centerPage->content;
        ASSERT_NE(grid, nullptr);
        for (size_t i = 0; i < grid->ChildCount(); ++i) {
            const engine::Rect item = ScreenRectOf(grid->Child(i));
            EXPECT_GE(item.y, area.y);
            EXPECT_LE(item.y + item.height, area.y + area.height);
            top = std::min(top, item.y);
            bottom = std::max(bottom, item.y + item.height);
        }
        EXPECT_GT((bottom - top) / static_cast<float>(w.height), w.span);
        Drag(-700, 0.3);
        engine.StepSeconds(1);
        EXPECT_NEAR(CentreX(), 0, 1) << "the strip settles on a page";
    }
    engine::Screen::SetSize(540, 960);
}
