/*
 * Drives the SnapPagerController with made-up pointer events and button calls, and follows the
 * strip, its three pages and the title as they move. The fixture builds a pager with three pages
 * on a strip and leaves it unprepared; PrepareFragments then centres the record's world and opens
 * it to touch. The strip lies at -1080 times the index of the centred world, and the pages are
 * reused by moving them along it. Moves take simulated time, so a test steps the engine before it
 * reads where a page change ended.
 */
#include "MenuTestSupport.h"
#include "content/GameWorld.h"
#include "engine/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "menus/ChapterLevelController.h"
#include "menus/FragmentPage.h"
#include "menus/SnapPagerController.h"
#include "menus/UILevelItem.h"

using engine::PointerEvent;
using engine::Scenes;
using engine::UiBuilder;

namespace {

// A bare pager over the shipped worlds: a 1080 × 1340 area, a strip, three empty pages.
class SnapPagerTest : public MenuTest {
  protected:
    // The base SetUp comes first because it empties the data folder and progress that
    // LoadLikeStartUp then fills.
    void SetUp() override {
        MenuTest::SetUp();
        LoadLikeStartUp();
        // The scene's builder does nothing; loading it only gives a clean root to hang the canvas
        // on.
        Scenes::Register("Pager", [](engine::Node*) {});
        ASSERT_TRUE(Scenes::Load("Pager"));
        engine::Node* canvas = UiBuilder::AddCanvas(engine.Root());
        engine::Node* view = UiBuilder::AddPanel(canvas, "View", {0.5f, 0.5f}, {0, 0}, {1080, 1340});
        pager = view->AddComponent<SnapPagerController>(playerProgress);
        engine::Node* strip = UiBuilder::AddPanel(view, "Strip", {0.5f, 0.5f}, {0, 0}, {1080, 1300});
        pager->m_Content = strip->GetComponent<engine::RectTransform>();
        // Pointers to the pager's own page fields let one loop fill all three. The pages start on
        // top of each other at 0, and PrepareFragments spreads them out.
        FragmentPage** pages[] = {&pager->leftPage, &pager->centerPage, &pager->rightPage};
        for (FragmentPage** page : pages)
            *page = UiBuilder::AddPanel(strip, "Page", {0.5f, 0.5f}, {0, 0}, {1080, 1300})
                        ->AddComponent<FragmentPage>(playerProgress);
        pager->lbTitle =
            UiBuilder::AddPanel(view, "Title", {0.5f, 1}, {0, 0}, {600, 90})->AddComponent<engine::Label>();
        // Test bodies start only after two frames and a layout pass, with the boxes already
        // measured.
        engine.Step(2);
        engine::UiSystem::Layout();
    }

    // Takes x in the canvas's reference units and turns it into screen pixels, so distances in the
    // tests read in the same units as the page width. The height is fixed, and a pointer other
    // than 0 plays a further finger.
    static PointerEvent At(float referenceX, int pointer = 0) {
        PointerEvent e;
        e.pointerId = pointer;
        e.position = engine::Canvas::ReferenceToScreen({referenceX, 960});
        return e;
    }

    // `distance` units to the right over `seconds`, one step a frame.
    void Drag(float distance, double seconds) {
        // At least one frame, so that the division below is never by zero. Drag(400, 1.0) makes 60
        // moves of about 6.7 units. The release comes at the last position with no frame in
        // between, so the strip still has its speed.
        const int frames = std::max(1, static_cast<int>(seconds * 60));
        pager->OnBeginDrag(At(540));
        for (int i = 1; i <= frames; ++i) {
            engine.Step();
            pager->OnDrag(At(540 + distance * static_cast<float>(i) / static_cast<float>(frames)));
        }
        pager->OnEndDrag(At(540 + distance));
    }

    float StripX() const { return pager->m_Content->anchoredPosition.x; }
    int32_t Worlds() const { return static_cast<int32_t>(playerProgress.gameWorldDataList->dataList.size()); }

    // The node tree owns the component; this only points at it and is set afresh by SetUp.
    SnapPagerController* pager = nullptr;
};

}  // namespace

TEST_F(SnapPagerTest, LayoutTakesTheCardFromItsOwnSizeAndSpacesFiveRows) {
    struct Case {
        float height;
        int32_t cardHeight, spacing, padding;
    };
    // 1340: (1228 - 920) / 4 = 77, held at 72; 1100: (988 - 920) / 4 = 17; 1000: less room than five rows.
    for (const Case& k : {Case{1340, 1228, 72, 10}, Case{1100, 988, 17, 0}, Case{1000, 888, -8, 0}}) {
        SCOPED_TRACE(k.height);
        // The fraction in 1080.4 shows that CARD_WIDTH comes out as a whole number. Card heights
        // are 112 less than the area: 1340 gives 1228. With the spacing held at 72, 1228 - 920 - 4
        // × 72 leaves 20, and the padding of 10 is half of it; the other two heights leave nothing
        // to pad.
        pager->GetNode()->GetComponent<engine::RectTransform>()->SetSize({1080.4f, k.height});
        pager->ApplyLayout();
        EXPECT_EQ(pager->CARD_WIDTH, 1080);
        EXPECT_EQ(pager->CARD_HEIGHT, k.cardHeight);
        EXPECT_EQ(pager->itemSpacing, k.spacing);
        EXPECT_EQ(pager->gridTopPadding, k.padding);
        EXPECT_FLOAT_EQ(pager->centerPage->Rect()->Height(), static_cast<float>(k.cardHeight));
    }
}

TEST_F(SnapPagerTest, PreparingCentresTheRecordsWorldAndMendsARecordWithoutOne) {
    // Idle before it is prepared: no drag, no page change.
    EXPECT_FALSE(pager->acceptTouch);
    EXPECT_FALSE(pager->PageNext());
    pager->OnBeginDrag(At(540));
    EXPECT_FALSE(pager->m_Dragging);

    // The first row names a known world and nothing changes. With -1 there is no world, so the
    // first is put in and level 3 stays. With 999 the world is unknown, so its level goes too and
    // becomes -1.
    struct Case {
        int32_t worldID, levelID;
        int32_t centre, savedWorld, savedLevel;
    };
    // The ids are read from the shipped content, so the test needs at least three worlds there but
    // no particular numbers.
    const int32_t first = playerProgress.gameWorldDataList->dataList[0].worldID;
    const int32_t third = playerProgress.gameWorldDataList->dataList[2].worldID;
    for (const Case& k :
         {Case{third, 4, 2, third, 4}, Case{-1, 3, 0, first, 3}, Case{999, 3, 0, first, -1}}) {
        SCOPED_TRACE(k.worldID);
        playerProgress.Config().worldID = k.worldID;
        playerProgress.Config().levelID = k.levelID;
        pager->PrepareFragments();
        EXPECT_EQ(pager->GetCurrentWorldIndex(), k.centre);
        EXPECT_EQ(playerProgress.Config().worldID, k.savedWorld);
        // For the row whose world is found both sides read the file, so the file is checked only
        // for the two mended records.
        EXPECT_EQ(RecordOnDisk().worldID, k.worldID == third ? RecordOnDisk().worldID : k.savedWorld);
        EXPECT_EQ(playerProgress.Config().levelID, k.savedLevel);
        // The strip moves left by as much as the page lies to the right: for index 2, -2160 and
        // 2160 add up to 0, the middle of the view. The limits below leave 200 units beyond the
        // first and the last page.
        EXPECT_FLOAT_EQ(StripX(), -1080.0f * static_cast<float>(k.centre));
        EXPECT_FLOAT_EQ(pager->maxPositionX, 200);
        EXPECT_FLOAT_EQ(pager->minPositionX, -200 - 1080.0f * static_cast<float>(Worlds() - 1));
        EXPECT_EQ(pager->lbTitle->text, pager->GetCurrentWorld()->title);
        EXPECT_FLOAT_EQ(pager->centerPage->Rect()->anchoredPosition.x,
                        1080.0f * static_cast<float>(k.centre));
        EXPECT_EQ(pager->leftPage->gameWorld,
                  k.centre == 0 ? nullptr : playerProgress.GetWorldAtIndex(k.centre - 1));
        EXPECT_EQ(pager->rightPage->gameWorld, playerProgress.GetWorldAtIndex(k.centre + 1));
    }
    // Its pages show a locked world's levels (a new record has every world but the first locked).
    ASSERT_TRUE(pager->rightPage->gameWorld->isLocked);
    EXPECT_NE(pager->rightPage->gameLevelDataList, nullptr);
    EXPECT_TRUE(pager->acceptTouch);
}

TEST_F(SnapPagerTest, DragsSpringBackOrSnapToTheNextPageAndStopAtTheEnds) {
    playerProgress.Config().worldID = playerProgress.gameWorldDataList->dataList[0].worldID;
    pager->PrepareFragments();

    // Past the first page: held 200 beyond it, and back in 200 × 0.3 / 1080 s.
    Drag(400, 1.0);
    EXPECT_FLOAT_EQ(pager->CenterOffset(), 200);
    EXPECT_TRUE(pager->m_CenterProgress);
    EXPECT_FALSE(pager->PageNext()) << "busy while it springs back";
    // The extra 0.02 s is a little more than one frame at 60 a second, so the spring is over
    // whichever frame it ends in.
    engine.StepSeconds(200 * 0.3 / 1080 + 0.02);
    EXPECT_FLOAT_EQ(StripX(), 0);
    EXPECT_FALSE(pager->IsBusy());

    // A slow 400 springs back; a slow 600 turns the page and the title at once.
    Drag(-400, 1.0);
    engine.StepSeconds(0.5);
    EXPECT_EQ(pager->GetCurrentWorldIndex(), 0);
    Drag(-600, 1.0);
    EXPECT_EQ(pager->lbTitle->text, playerProgress.GetWorldAtIndex(1)->title);
    EXPECT_EQ(pager->GetCurrentWorldIndex(), 0) << "the centre changes on arrival";
    engine.StepSeconds(0.5);
    EXPECT_EQ(pager->GetCurrentWorldIndex(), 1);
    EXPECT_FLOAT_EQ(StripX(), -1080);
    // The pages turned with it: the old centre is on the left, the right one shows the next world.
    EXPECT_EQ(pager->leftPage->gameWorld, playerProgress.GetWorldAtIndex(0));
    EXPECT_EQ(pager->rightPage->gameWorld, playerProgress.GetWorldAtIndex(2));
    // The page that went out on the left has been moved to index 2, at 2 × 1080.
    EXPECT_FLOAT_EQ(pager->rightPage->Rect()->anchoredPosition.x, 2160);

    // A flick of 100 units within a frame projects past 540.
    pager->OnBeginDrag(At(540));
    engine.Step();
    // 100 units in a sixtieth of a second is 6000 a second, so speed alone turns the page back
    // from 1 to 0.
    pager->OnDrag(At(640));
    pager->OnEndDrag(At(640));
    engine.StepSeconds(0.5);
    EXPECT_EQ(pager->GetCurrentWorldIndex(), 0);

    // A second finger neither starts nor moves a drag.
    pager->OnBeginDrag(At(540, 3));
    EXPECT_FALSE(pager->m_Dragging);

    // At the last world a drag onwards stops 200 past it and springs back.
    ASSERT_TRUE(pager->PageTo(Worlds() - 1));
    EXPECT_EQ(pager->GetCurrentWorldIndex(), Worlds() - 1);
    // 900 units would turn the page elsewhere; here the limit holds the strip 200 past the last
    // page.
    Drag(-900, 1.0);
    engine.StepSeconds(0.5);
    EXPECT_EQ(pager->GetCurrentWorldIndex(), Worlds() - 1);
    EXPECT_FLOAT_EQ(pager->CenterOffset(), 0);
}

TEST_F(SnapPagerTest, ButtonsAndKeysPageWithinTheReachableWorlds) {
    playerProgress.Config().worldID = playerProgress.gameWorldDataList->dataList[0].worldID;
    // Set before PrepareFragments, which works the left limit out from it: index 2 gives -200 - 2
    // × 1080 rather than the end of the whole list.
    pager->maxReachableIndex = 2;
    pager->PrepareFragments();
    EXPECT_FLOAT_EQ(pager->minPositionX, -200 - 2160);
    std::vector<int32_t> chosen, settled;
    // Both callbacks hold references to vectors local to this test, so the pager must not page
    // after the body returns.
    pager->onPageChosen = [&chosen](int32_t i) { chosen.push_back(i); };
    pager->onPageSettled = [&settled](int32_t i) { settled.push_back(i); };

    EXPECT_FALSE(pager->PagePrev());
    EXPECT_TRUE(pager->PageNext());
    EXPECT_FALSE(pager->PageNext()) << "a second press while it moves";
    engine.StepSeconds(0.3 + 0.02);
    EXPECT_EQ(pager->GetCurrentWorldIndex(), 1);
    EXPECT_TRUE(pager->PageNext());
    engine.StepSeconds(0.35);
    EXPECT_FALSE(pager->PageNext()) << "past the last reachable world";
    // Back to the first at once: further than a neighbour.
    EXPECT_TRUE(pager->PageTo(0));
    EXPECT_EQ(pager->GetCurrentWorldIndex(), 0);
    EXPECT_FLOAT_EQ(StripX(), 0);
    EXPECT_EQ(pager->rightPage->gameWorld, playerProgress.GetWorldAtIndex(1));
    // An index below zero and the page already shown are both refused, and neither call reports
    // anything, so the lists below hold just the three real changes.
    EXPECT_FALSE(pager->PageTo(-1));
    EXPECT_FALSE(pager->PageTo(0));
    EXPECT_EQ(chosen, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(settled, (std::vector<int32_t>{1, 2, 0}));
}
