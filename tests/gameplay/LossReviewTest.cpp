#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/RTBoardInPlay.h"
#include "board/TileMap.h"
#include "content/Constant.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "gameplay/LossReview.h"
#include "gameplay/LossReviewPopup.h"
#include "gameplay/RevivePopup.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSession.h"
#include "progress/LossTrail.h"
#include "services/HouseVideoPanel.h"
#include "tests/board/CraftedBoards.h"
#include "tests/gameplay/GameSceneFixture.h"
#include "ui_kit/PopupController.h"

// "Where did it go wrong?" in the game scene, on one flat layer of eighteen free tiles with six
// pictures: five different pictures in the tray still win, a sixth loses whatever comes next.
namespace {

TileMap FlatMap() { return boardtest::FlatEighteen(); }

// Six pictures three times each: every deal of it can be won from the start.
const char* const WINNABLE = "abcdefabcdefabcdef";

}  // namespace

class LossReviewTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        WriteResource("data/world_1/1", FlatMap().ToJsonText());
    }

    // The level resumes from a game in progress of that deal, with those pictures already in the
    // tray, so its trail starts there.
    void OpenDealt(const std::string& keys, const std::string& inTray = "") {
        GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, FlatMap());
        GameSession::DealFresh(record, 0, false);
        auto tiles = record.rtTileMap->FlatTileMap();
        ASSERT_EQ(tiles.size(), keys.size());
        for (size_t i = 0; i < keys.size(); ++i) tiles[i]->textureKey = keys[i] - 'a';
        RTBoardInPlay play(*record.rtTileMap);
        for (char key : inTray) {
            for (const RTTilePtr& tile : play.arrayUnlockedTiles) {
                if (tile->textureKey != key - 'a') continue;
                ASSERT_TRUE(play.PickTile(tile));
                break;
            }
        }
        record.currentMatches = 1;
        ASSERT_TRUE(record.Save());
        Open();
    }

    // A finger on a free tile of that picture.
    void TapPicture(char key) {
        ASSERT_TRUE(HasBoard());
        for (const RTTilePtr& tile : Controller()->Session()->Play().arrayUnlockedTiles) {
            if (tile->textureKey != key - 'a') continue;
            TapTile(tile->layerIndex, tile->cellIndex);
            StepSeconds(0.1);
            return;
        }
        FAIL() << "no free tile of picture " << key;
    }

    void PlayToTheOffer(const std::string& picks) {
        for (char key : picks) TapPicture(key);
        StepSeconds(0.6);
        ASSERT_TRUE(Controller()->revive->IsOpen());
    }

    // Asks where it went wrong and steps frames until the note has opened; the seconds it took.
    // The answer is in by then.
    double LookBack() {
        Press("ButtonReviveLookBack");
        const double start = engine::Time::time();
        LossReviewPopup* note = Controller()->lossReview;
        for (int i = 0; i < 240 && !(note->IsOpen() && note->Shown().Fired()); ++i) Step();
        EXPECT_TRUE(note->IsOpen() && note->Shown().Fired());
        EXPECT_TRUE(Controller()->Review() && Controller()->Review()->Done())
            << "the answer is in as it opens";
        return engine::Time::time() - start;
    }

    std::string ButtonsShown() const {
        std::string shown;
        for (const char* name : {"ButtonLossReviewRetry", "ButtonLossReviewRestart", "ButtonLossReviewBack"})
            if (Find(engine::Scenes::CurrentRoot(), name))
                shown += (shown.empty() ? "" : " ") + std::string(name);
        return shown;
    }
};

// The player's sixth different picture lost the win: the review walks back to that position
// while it opens, shows it with both picks marked, and a try from there costs one undo.
TEST_F(LossReviewTest, TheLosingPickIsShownMarkedAndATryFromThereCostsAnUndo) {
    OpenDealt(WINNABLE);
    GameController* c = Controller();
    PlayToTheOffer("abcdefa");
    const std::string lostGame = Board().ToJsonText();

    // From the revive's press to the answer: no longer than the closing offer and the note's
    // opening, and the marks are on the board once it is in.
    EXPECT_LE(LookBack(), 2 * PopupController::SCALE_SECONDS + 0.1);
    LossReview* review = c->Review();
    ASSERT_TRUE(review && review->Done());
    ASSERT_EQ(review->Answer().verdict(), PostMortem::Verdict::Found);
    EXPECT_EQ(review->Answer().Position(), 5);
    EXPECT_EQ(c->lossReview->TitleText(), "WHERE IT SLIPPED");
    EXPECT_EQ(c->lossReview->MessageText().rfind("After 5 picks, the tile with the cross lost the win.", 0),
              0u)
        << c->lossReview->MessageText();
    ASSERT_TRUE(review->Position());
    EXPECT_EQ(c->tileMapDataSource->Map(), &review->Position()->Board()) << "the board shows the position";
    EXPECT_EQ(review->Position()->Board().baggedTiles.arrayTiles.size(), 5u);
    ASSERT_TRUE(review->LostTile() && review->WinningTile());
    EXPECT_EQ(review->LostTile()->textureKey, 'f' - 'a');
    EXPECT_NE(review->WinningTile()->textureKey, 'f' - 'a');
    EXPECT_TRUE(Find(engine::Scenes::CurrentRoot(), "LostPick"));
    EXPECT_TRUE(Find(engine::Scenes::CurrentRoot(), "WinningPick"));
    EXPECT_EQ(ButtonsShown(), "ButtonLossReviewRetry ButtonLossReviewRestart");
    EXPECT_FALSE(c->IsPlaying());

    const std::string position = review->Position()->Board().ToJsonText();
    const auto winning = review->Answer().WinningPick();
    Press("ButtonLossReviewRetry");
    StepSeconds(0.6);
    EXPECT_FALSE(c->lossReview->IsOpen());
    EXPECT_FALSE(c->Review());
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_EQ(playerProgress.Config().totalUndo, 4);
    EXPECT_EQ(Board().ToJsonText(), position);
    EXPECT_NE(Board().ToJsonText(), lostGame);
    EXPECT_EQ(c->tileMapDataSource->Map(), &Board());
    EXPECT_FALSE(Find(engine::Scenes::CurrentRoot(), "LostPick")) << "the marks go with the review";
    EXPECT_EQ(c->Session()->BoostersUsed(), 1);

    // The pick that keeps the win plays on.
    TapTile(winning.first, winning.second);
    StepSeconds(0.3);
    EXPECT_EQ(TrayCount(), 6);
    EXPECT_TRUE(c->IsPlaying());
}

// Without an undo the try is a rewarded video watched to its end, as the revive's is; a restart
// instead counts the game lost.
TEST_F(LossReviewTest, WithoutAnUndoTheTryIsAVideoAndARestartCountsTheLoss) {
    playerProgress.Config().totalUndo = 0;
    OpenDealt(WINNABLE);
    GameController* c = Controller();
    PlayToTheOffer("abcdefa");
    LookBack();
    Press("ButtonLossReviewRetry");
    StepSeconds(1);
    EXPECT_TRUE(c->lossReview->IsOpen()) << "the video plays over it";
    // The house video runs its countdown to the end; the game plays on under it, and the player
    // closes it.
    StepSeconds(8);
    EXPECT_FALSE(c->lossReview->IsOpen());
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_EQ(playerProgress.Config().totalUndo, 0);
    EXPECT_EQ(TrayCount(), 5);
    auto* video = engine::Scenes::KeptRoot()->GetComponentInChildren<HouseVideoPanel>();
    ASSERT_NE(video, nullptr);
    video->OnButtonCloseAdClicked();
    StepSeconds(0.5);

    // Lost again the same way: this time a restart.
    TapPicture('f');
    PlayToTheOffer("a");
    LookBack();
    Press("ButtonLossReviewRestart");
    WaitUntilPlaying();
    EXPECT_FALSE(c->Review());
    EXPECT_EQ(TrayCount(), 0);
    EXPECT_EQ(Board().FlatTileMap().size(), 18u);
    playerProgress.LoadGameStatistics();
    EXPECT_EQ(playerProgress.Statistics().gamesPlayed, 1);
    EXPECT_EQ(playerProgress.Statistics().gamesWon, 0);
}

// A game that could not be won from where it was resumed (six different pictures already in the
// tray: any pick loses) says so; the lost game stays on the board and the way back to the revive
// offer stays open.
TEST_F(LossReviewTest, AGameNeverWinnableSaysSoAndLeadsBackToTheOffer) {
    OpenDealt(WINNABLE, "abcdef");
    GameController* c = Controller();
    PlayToTheOffer("a");
    const std::string lostGame = Board().ToJsonText();
    LookBack();
    ASSERT_TRUE(c->Review());
    EXPECT_EQ(c->Review()->Answer().verdict(), PostMortem::Verdict::NeverWinnable);
    EXPECT_EQ(c->lossReview->TitleText(), "NOT YOUR FAULT");
    EXPECT_EQ(c->lossReview->MessageText(),
              "This game could not be won any more from where you came back to it.")
        << "it was resumed from a saved game";
    EXPECT_EQ(c->tileMapDataSource->Map(), &Board());
    EXPECT_EQ(Board().ToJsonText(), lostGame);
    EXPECT_FALSE(Find(engine::Scenes::CurrentRoot(), "LostPick"));
    EXPECT_EQ(ButtonsShown(), "ButtonLossReviewRestart ButtonLossReviewBack");

    Press("ButtonLossReviewBack");
    StepSeconds(1);
    EXPECT_FALSE(c->lossReview->IsOpen());
    EXPECT_TRUE(c->revive->IsOpen());
    EXPECT_FALSE(c->Review());
    Press("ButtonReviveRestart");
    WaitUntilPlaying();
    EXPECT_EQ(TrayCount(), 0);
}

// The walk is paced by the time gone by: over by LossReview::WALK_SECONDS at any frame rate, with
// the same answer as the post-mortem run at once; a budget too small says so.
TEST_F(LossReviewTest, TheWalkEndsWithinItsTimeAtAnyFrameRateAndSaysWhenTheBudgetRanOut) {
    OpenDealt(WINNABLE);
    PlayToTheOffer("abcdefa");
    const LossTrail& trail = Controller()->Session()->Trail();
    PostMortem atOnce(trail);
    ASSERT_EQ(atOnce.Run(), PostMortem::Verdict::Found);

    for (const double fps : {24.0, 60.0, 144.0, 2.0}) {
        SCOPED_TRACE(fps);
        LossReview review(trail);
        double seconds = 0;
        while (!review.Walk(1 / fps)) seconds += 1 / fps;
        EXPECT_LE(seconds, LossReview::WALK_SECONDS);
        EXPECT_EQ(review.Answer().verdict(), PostMortem::Verdict::Found);
        EXPECT_EQ(review.Answer().WinningPick(), atOnce.WinningPick());
        EXPECT_EQ(review.Answer().WorkSpent(), atOnce.WorkSpent());
    }

    LossReview starved(trail, 1, 1);
    while (!starved.Walk(1 / 60.0)) {
    }
    EXPECT_EQ(starved.Answer().verdict(), PostMortem::Verdict::OutOfBudget);
    EXPECT_FALSE(starved.HasPosition());
    EXPECT_FALSE(starved.Position());
    EXPECT_EQ(
        starved.Message(),
        "This board is too tangled to look back through in a moment, so we cannot say which pick lost it.");
}
