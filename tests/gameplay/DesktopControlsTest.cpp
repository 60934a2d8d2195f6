#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "content/Constant.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiFocus.h"
#include "gameplay/BoardFocus.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/MoreBoostersPopup.h"
#include "gameplay/PausePopup.h"
#include "gameplay/RevivePopup.h"
#include "gameplay/ViewGameBoard.h"
#include "services/AdFill.h"
#include "tests/gameplay/GameSceneFixture.h"

// The game scene's fixture board: layer 1 holds cells 1 (over layer 0's 0 and 2), 112 and 116;
// layer 0 has 4, 6, 8 and 10 free.
class DesktopControlsTest : public GameSceneFixture {
  protected:
    DesktopControls* Controls() const { return Controller()->GetNode()->GetComponent<DesktopControls>(); }

    void Key(const std::string& name) {
        engine::EventSystem::Key(name);
        Step();
    }

    std::string Focused() const {
        const RTTilePtr& t = Controls()->FocusedTile();
        return t ? std::to_string(t->layerIndex) + "/" + std::to_string(t->cellIndex) : "-";
    }

    RTTileDataSource* View(int layer, int cell) const {
        auto* board = dynamic_cast<ViewGameBoard*>(Controller()->tileMapDataSource.get());
        RTTileMap& map = Board();
        return board->DataSource()->ViewOf(map.SearchLayerForIndex(layer)->TileAtCell(cell).get());
    }

    void HoverTile(int layer, int cell) {
        engine::Vector2 at;
        ASSERT_TRUE(Controller()->ScreenPointOfTile(layer, cell, &at));
        engine::EventSystem::PointerHover(at);
        Step();
    }
};

TEST_F(DesktopControlsTest, LettersAndCtrlZPressTheBoosterButtonsWithTheirRules) {
    Open();
    Deal(
        "bbbccc"
        "aaa");
    GameController* c = Controller();
    // The same answers as the buttons: an empty tray has nothing to undo.
    Key("U");
    EXPECT_EQ(LastToast(), Constant::ERROR_BAGGED_EMPTY);
    EXPECT_EQ(playerProgress.Config().totalUndo, 5);

    TapTile(1, 1);
    StepSeconds(0.1);
    Key("Ctrl+Z");
    StepSeconds(0.3);
    EXPECT_EQ(TrayCount(), 0);
    EXPECT_EQ(playerProgress.Config().totalUndo, 4);
    TapTile(1, 1);
    StepSeconds(0.1);
    Key("U");
    StepSeconds(0.3);
    EXPECT_EQ(playerProgress.Config().totalUndo, 3);

    Key("H");
    EXPECT_EQ(playerProgress.Config().totalHint, 4);
    EXPECT_EQ(c->gameOnprogress->currentMatches, 1);
    StepSeconds(0.8);
    ASSERT_TRUE(c->IsPlaying());

    // A key nobody answers, and a shortcut while a popup is open: nothing moves.
    Key("Q");
    Key("Ctrl+H");
    EXPECT_EQ(playerProgress.Config().totalHint, 4);
    Press("ButtonPause");
    StepSeconds(0.4);
    Key("S");
    Key("H");
    EXPECT_EQ(playerProgress.Config().totalShuffle, 5);
    EXPECT_EQ(playerProgress.Config().totalHint, 4);
    Key("Escape");
    StepSeconds(0.4);
    Key("S");
    EXPECT_EQ(playerProgress.Config().totalShuffle, 4);
}

TEST_F(DesktopControlsTest, EscapeOpensAndClosesThePauseDialogAndClosesThePopupOnTop) {
    Open();
    GameController* c = Controller();
    Key("Escape");
    StepSeconds(0.4);
    ASSERT_TRUE(c->pause->IsOpen()) << "opened, and not closed again by the popups in the same frame";
    EXPECT_FALSE(c->IsPlaying());
    Key("Escape");
    StepSeconds(0.4);
    EXPECT_FALSE(c->pause->IsOpen());
    EXPECT_TRUE(c->IsPlaying());

    // Another popup on top: Escape is its cancel (here the more-undos offer), the game stays paused.
    playerProgress.Config().totalUndo = 0;
    TapTile(1, 1);
    StepSeconds(0.1);
    Key("U");
    StepSeconds(0.5);
    ASSERT_TRUE(c->moreBoosters->IsOpen());
    Key("Escape");
    StepSeconds(0.5);
    EXPECT_FALSE(c->moreBoosters->IsOpen());
    EXPECT_FALSE(c->pause->IsOpen());
    EXPECT_TRUE(c->IsPlaying());
}

TEST_F(DesktopControlsTest, ArrowsMoveTheFocusAndReturnPicksThroughTheTapPath) {
    Open();
    Deal("abcabcabc");
    Key("Return");
    EXPECT_EQ(TrayCount(), 0) << "nothing focused yet";
    Key("Left");
    EXPECT_EQ(Focused(), "0/4") << "the first arrow takes the middle of the free tiles";
    Key("Left");
    EXPECT_EQ(Focused(), "1/1");
    EXPECT_TRUE(View(1, 1)->IsFocused());
    EXPECT_FALSE(View(0, 4)->IsFocused());
    Key("Down");
    Key("Right");
    EXPECT_EQ(Focused(), "1/116");

    // Return picks; a second one inside the tap guard is ignored, as a double tap is. The focus
    // passes to the free tile nearest to the picked one.
    Key("Return");
    EXPECT_EQ(TrayCount(), 1);
    EXPECT_EQ(Focused(), "1/112");
    Key("Space");
    EXPECT_EQ(TrayCount(), 1);
    StepSeconds(0.1);
    Key("Space");
    EXPECT_EQ(TrayCount(), 2);
    StepSeconds(0.1);
    EXPECT_FALSE(Controller()->suspendTouchOnMap);

    // Tab hands the keys to the buttons: Return presses the focused button, not the board.
    Key("Tab");
    EXPECT_EQ(Focused(), "-");
    ASSERT_NE(engine::UiFocus::Current(), nullptr);
    Key("Right");
    EXPECT_EQ(engine::UiFocus::Current(), nullptr) << "an arrow comes back to the board";
    EXPECT_NE(Focused(), "-");
}

TEST_F(DesktopControlsTest, AHoveredTileRisesSmoothlyAndSettlesBackWhenLeft) {
    Open();
    RTTileDataSource* tile = View(1, 116);
    engine::Sprite* face = tile->GetNode()->Child(0)->GetComponent<engine::Sprite>();
    const int boardLayer = face->SortingLayerID();
    const float restY = face->GetNode()->localPosition.y;
    HoverTile(1, 116);
    StepSeconds(RTTileDataSource::LIFT_SECONDS / 2);
    const float halfway = tile->LiftOffset();
    EXPECT_GT(halfway, 0.3f * RTTileDataSource::LIFT_HEIGHT) << "a tween, not a jump";
    EXPECT_LT(halfway, RTTileDataSource::LIFT_HEIGHT);
    EXPECT_EQ(face->SortingLayerID(), engine::SortingLayers::IdOf(RTTileDataSource::TOP_MOST_LAYER));
    StepSeconds(RTTileDataSource::LIFT_SECONDS);
    EXPECT_FLOAT_EQ(tile->LiftOffset(), RTTileDataSource::LIFT_HEIGHT);
    EXPECT_FLOAT_EQ(face->GetNode()->localPosition.y, restY + RTTileDataSource::LIFT_HEIGHT);

    // Over another tile: the first settles back to rest and into its layer, the new one rises.
    HoverTile(1, 112);
    StepSeconds(RTTileDataSource::LIFT_SECONDS + 0.02);
    EXPECT_FLOAT_EQ(tile->LiftOffset(), 0);
    EXPECT_FLOAT_EQ(face->GetNode()->localPosition.y, restY);
    EXPECT_EQ(face->SortingLayerID(), boardLayer);
    EXPECT_GT(View(1, 112)->LiftOffset(), 0);

    // A finger landing ends the hover; a covered tile never rises.
    TapScreen({2, 2});
    StepSeconds(RTTileDataSource::LIFT_SECONDS + 0.02);
    EXPECT_FLOAT_EQ(View(1, 112)->LiftOffset(), 0);
    engine::Vector2 covered;
    ASSERT_TRUE(Controller()->ScreenPointOfTile(0, 0, &covered));
    engine::EventSystem::PointerHover(covered);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(View(0, 0)->LiftOffset(), 0);
}

TEST_F(DesktopControlsTest, APickedTileLeavesItsLiftAndFocusBehind) {
    Open();
    Deal("abcabcabc");
    HoverTile(1, 116);
    Key("Down");
    Key("Down");
    StepSeconds(0.2);
    RTTileDataSource* view = View(1, 116);
    ASSERT_TRUE(view->IsFocused());
    engine::Sprite* face = view->GetNode()->Child(0)->GetComponent<engine::Sprite>();
    const float liftedY = face->GetNode()->localPosition.y;
    Key("Return");
    EXPECT_FALSE(view->IsFocused());
    EXPECT_FLOAT_EQ(view->LiftOffset(), 0);
    EXPECT_FLOAT_EQ(face->GetNode()->localPosition.y, liftedY - RTTileDataSource::LIFT_HEIGHT);
    StepSeconds(0.5);
    EXPECT_EQ(TrayCount(), 1);
}

// A restart frees the old board while the keyboard's ring (or the mouse's lifted tile) still
// holds one of its tiles: the controls let go of it and start afresh on the new deal.
TEST_F(DesktopControlsTest, ARestartAfterTheRingWasShownLetsGoOfTheOldBoard) {
    AdFillMode::SetOverride(AdFill::NoFill);
    struct Case {
        const char* what;
        bool mouse;
        bool fromRevive;
    };
    const std::vector<Case> cases = {
        {"arrow, then the pause dialog's restart", false, false},
        {"arrow and the mouse, then the pause dialog's restart", true, false},
        {"arrow, then the revive offer's restart", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Deal("abcdefghi");
        Key("Left");
        ASSERT_NE(Focused(), "-");
        if (c.mouse) {
            HoverTile(1, 112);
            TapTile(1, 112);
            StepSeconds(0.2);
        }
        if (c.fromRevive) {
            // Seven different pictures picked with Return: the tray is full.
            for (int i = 0; i < 7; ++i) {
                Key("Return");
                StepSeconds(0.2);
            }
            StepSeconds(0.6);
            ASSERT_TRUE(Controller()->revive->IsOpen());
            Press("ButtonReviveRestart");
        } else {
            Press("ButtonPause");
            StepSeconds(0.4);
            Press("ButtonRestart");
        }
        WaitUntilPlaying();
        Step(2);
        EXPECT_EQ(Focused(), "-") << "the old board's tile";
        EXPECT_EQ(Controls()->HoveredTile(), nullptr);
        EXPECT_EQ(TrayCount(), 0);
        Key("Left");
        ASSERT_NE(Focused(), "-");
        EXPECT_TRUE(BoardFocus::IsFree(Board(), Controls()->FocusedTile()));
        Key("Return");
        EXPECT_EQ(TrayCount(), 1);
        engine::Scenes::Load("GameScene");
        Step(2);
    }
    AdFillMode::SetOverride(std::nullopt);
}
