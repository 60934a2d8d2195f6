/*
 * Plays the tutorial's demo against a stepped engine and judges it by the number of tiles left,
 * which falls as matches are made and returns to 21 on a new deal. The fixture builds the tutorial
 * stopped, with its camera hidden. A test calls PrepareTutorial to deal and show the board, then
 * StartPlayTutorial to set the moves going; StopTutorial freezes both tiles and cursor.
 */
#include "../menus/MenuTestSupport.h"
#include "board/RTTileMap.h"
#include "board_view/RTTileMapDataSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/TutorialController.h"

namespace {

class TutorialTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::Node* canvas = engine::UiBuilder::AddCanvas(engine.Root(), "Canvas");
        tutorial = TutorialBuilder::Build(engine.Root(), canvas);
        engine.Step();
    }

    TutorialController* tutorial = nullptr;
};

}  // namespace

TEST_F(TutorialTest, PlaysMatchesByItselfAndDealsAfreshUntilStopped) {
    EXPECT_TRUE(tutorial->stopTutorial);
    EXPECT_FALSE(tutorial->tutCamera->GetNode()->ActiveSelf());
    ASSERT_FALSE(tutorial->arraySprites.empty());

    tutorial->PrepareTutorial();
    const int dealt = tutorial->GetTotalRemainTiles();
    ASSERT_EQ(dealt, 21);
    EXPECT_TRUE(tutorial->tutCamera->GetNode()->ActiveSelf());
    EXPECT_TRUE(tutorial->cursor->ActiveSelf());

    tutorial->StartPlayTutorial();
    int fewest = dealt;
    bool dealtAgain = false;
    for (int second = 0; second < 40 && !dealtAgain; ++second) {
        engine.StepSeconds(1);
        const int left = tutorial->GetTotalRemainTiles();
        fewest = std::min(fewest, left);
        // A full count means a new deal only after a lower one was seen. Without the first
        // condition, a second that passes before any match would already end the loop.
        dealtAgain = fewest < dealt && left == dealt;
    }
    EXPECT_LT(fewest, dealt);
    EXPECT_TRUE(dealtAgain);
}

TEST_F(TutorialTest, ClosingMidMoveStopsAtOnceAndReopeningStartsFromAFreshDeal) {
    tutorial->PrepareTutorial();
    tutorial->StartPlayTutorial();
    engine.StepSeconds(2.1);
    const int left = tutorial->GetTotalRemainTiles();
    ASSERT_LT(left, 21);

    tutorial->StopTutorial();
    // Taken straight after the stop, so a move or match still running would show up as a
    // difference five seconds later.
    const engine::Vector2 cursorAt = tutorial->cursor->WorldPosition();
    engine.StepSeconds(5);
    EXPECT_EQ(tutorial->GetTotalRemainTiles(), left);
    EXPECT_EQ(tutorial->cursor->WorldPosition(), cursorAt);
    EXPECT_FALSE(tutorial->tutCamera->GetNode()->ActiveSelf());

    tutorial->PrepareTutorial();
    EXPECT_EQ(tutorial->GetTotalRemainTiles(), 21);
    tutorial->StartPlayTutorial();
    engine.StepSeconds(2.1);
    EXPECT_LT(tutorial->GetTotalRemainTiles(), 21);
}
