/*
 * Plays crafted boards into a loss and checks what PostMortem makes of the trail of moves left
 * behind. Dealt fixes the pictures, a GameSession makes the picks and keeps a LossTrail in the
 * data folder, and PostMortem replays that trail to find the pick after which a winnable game was
 * lost. BoardSolver then judges the position from both sides. The lab program, run as its own
 * process, reads the same data folder, so a loss has to be kept there before it can report on one.
 * Other tests cover the verdicts for a hopeless deal, too small a budget and a trail that does not
 * replay.
 */
#include "progress/PostMortem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardSolver.h"
#include "board/RTBoardInPlay.h"
#include "board/RTTileShuffle.h"
#include "board/TileMap.h"
#include "content/LocalArchive.h"
#include "core/Util.h"
#include "progress/GameSession.h"
#include "progress/LossTrail.h"
#include "tests/board/CraftedBoards.h"
#include "tests/content/ContentTestSupport.h"

// Crafted losses on one flat layer of eighteen free tiles, where a game is lost only through the
// tray (boardtest::FlatEighteen).
namespace {

TileMap FlatMap() { return boardtest::FlatEighteen(); }

// Pictures a..f in the order "aaabbbcccdddeeefff" unless told otherwise.
GameOnProgress Dealt(const std::string& keys = "abcdefabcdefabcdef") {
    GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, FlatMap());
    GameSession::DealFresh(record, 0, false);
    auto tiles = record.rtTileMap->FlatTileMap();
    // The deal's own pictures are overwritten, so each test knows what it picks. Letters map to
    // keys by position: with the default string, tile 0 gets picture 0, tile 5 gets picture 5 and
    // tile 6 picture 0 again, three of each in all. The string needs a letter for every tile, as
    // the index is not checked.
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->textureKey = keys[i] - 'a';
    return record;
}

// A free tile of that picture on the session's board.
RTTilePtr FreeOf(GameSession& session, int32_t key) {
    // The first match wins, so which of several equal tiles is taken follows the order of the
    // unlocked list. Null means that none is free at the moment.
    for (const RTTilePtr& tile : session.Play().arrayUnlockedTiles)
        if (tile->textureKey == key) return tile;
    return nullptr;
}

// A missing tile fails the test here and comes back as Refused, so callers comparing with Placed
// or Lost stop there and a null tile never reaches PickTile.
GameSession::PickOutcome PickPicture(GameSession& session, int32_t key) {
    RTTilePtr tile = FreeOf(session, key);
    EXPECT_TRUE(tile) << "no free tile of picture " << key;
    return tile ? session.PickTile(tile).outcome : GameSession::PickOutcome::Refused;
}

// Solves the position that follows one pick, given as layer index and cell index. The pick is made
// on a clone, so the same board can be asked about the losing pick and then about the winning one.
BoardSolver::Outcome AfterPick(const RTTileMap& board, std::pair<int32_t, int32_t> pick) {
    RTTileMap copy = board.Clone();
    RTBoardInPlay play(copy);
    RTTilePtr tile = copy.SearchLayerForIndex(pick.first)->TileAtCell(pick.second);
    EXPECT_TRUE(tile && play.PickTile(tile));
    return BoardSolver::Solve(copy).outcome;
}

struct LabRun {
    int status = -1;
    std::string out;
};

LabRun RunLab(const std::string& args) {
    LabRun run;
    // Only standard output is collected; the program's error output is thrown away, so tests using
    // this helper can check just the exit code and the report.
    FILE* pipe = ::popen((std::string(TESSERA_LAB) + " " + args + " 2>/dev/null").c_str(), "r");
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    // pclose returns a packed wait status, whose exit code means something only after a normal
    // exit. A run ended by a signal becomes -1, which matches none of the codes expected below.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

using PostMortemTest = ContentTest;

TEST_F(PostMortemTest, AKnownLosingPickIsFoundWithAPickThatKeptTheWinAndTheLabAgrees) {
    GameOnProgress record = Dealt();
    GameSession session(playerProgress, record, 0, false, true);
    for (int32_t key : {0, 1, 2, 3, 4})
        ASSERT_EQ(PickPicture(session, key), GameSession::PickOutcome::Placed);
    // The sixth different picture: from here no order of picks wins.
    const RTTilePtr losing = FreeOf(session, 5);
    ASSERT_EQ(session.PickTile(losing).outcome, GameSession::PickOutcome::Placed);
    // The tray holds six different pictures, so a seventh tile can at best make a pair, and
    // nothing clears.
    ASSERT_EQ(PickPicture(session, 0), GameSession::PickOutcome::Lost);

    // The loss was kept in the data folder as it happened.
    std::unique_ptr<LossTrail> kept = LossTrail::Load();
    ASSERT_TRUE(kept);
    // The session played the board it was given, not a deal of its own.
    EXPECT_FALSE(kept->fromDeal);
    // Six placed picks and the one that ended the game.
    EXPECT_EQ(kept->arrayMoves.size(), 7u);

    PostMortem postMortem(*kept);
    ASSERT_EQ(postMortem.Run(), PostMortem::Verdict::Found);
    // Positions count from zero: picks 0 to 4 still left a way to win, and the sixth pick, number
    // 5, threw it away. The pick that ended the game is number 6, too late to be the answer.
    EXPECT_EQ(postMortem.Position(), 5);
    EXPECT_EQ(postMortem.LostPick(), std::make_pair(losing->layerIndex, losing->cellIndex));
    // The board found is the one before the losing pick, so the tray has five tiles and not six.
    EXPECT_EQ(postMortem.Board().baggedTiles.arrayTiles.size(), 5u);
    EXPECT_EQ(AfterPick(postMortem.Board(), *postMortem.LostPick()), BoardSolver::Outcome::Lost);
    EXPECT_EQ(AfterPick(postMortem.Board(), postMortem.WinningPick()), BoardSolver::Outcome::Won);
    EXPECT_GT(postMortem.WorkSpent(), 0u);

    // The lab gets nothing but the folder, so it has to work from the trail saved at the moment of
    // the loss. Exit code 0 stands for a pick found, 1 for a deal that was never winnable and 2
    // for bad input.
    const LabRun lab = RunLab("postmortem " + dataDir.string());
    ASSERT_EQ(lab.status, 0) << lab.out;
    std::string error;
    auto out = JsonText::Parse(lab.out, &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ((*out)["position"], 5);
    EXPECT_EQ((*out)["lostPick"], JsonText::Json::array({losing->layerIndex, losing->cellIndex}));
    EXPECT_EQ((*out)["winningPick"],
              JsonText::Json::array({postMortem.WinningPick().first, postMortem.WinningPick().second}));
    // The board is the lab's own board format: it reads back as the position found.
    auto board = RTTileMap::FromJson((*out)["board"], &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->ToJsonText(), postMortem.Board().ToJsonText());
}

TEST_F(PostMortemTest, ADealNeverWinnableSaysSoAndNoLossKeptIsBadInput) {
    // The deal itself holds six different pictures in the tray: the first pick loses.
    GameOnProgress record = Dealt();
    {
        // The picks go straight into the record's own board, not a clone, so the trail's start
        // cloned below already has the full tray.
        RTBoardInPlay play(*record.rtTileMap);
        for (int32_t key = 0; key < 6; ++key) {
            for (const RTTilePtr& tile : play.arrayUnlockedTiles) {
                if (tile->textureKey != key) continue;
                ASSERT_TRUE(play.PickTile(tile));
                // Leaving at once takes one tile per picture and avoids walking on through a list
                // the pick may have changed.
                break;
            }
        }
    }
    LossTrail trail;
    trail.start = std::make_unique<RTTileMap>(record.rtTileMap->Clone());
    LossMove pick;
    pick.layerIndex = 0;
    pick.cellIndex = record.rtTileMap->FlatTileMap().front()->cellIndex;
    trail.arrayMoves.push_back(std::move(pick));

    EXPECT_EQ(PostMortem(trail).Run(), PostMortem::Verdict::NeverWinnable);

    // This has to run before the trail is saved, while the folder holds no loss.
    EXPECT_EQ(RunLab("postmortem " + dataDir.string()).status, 2) << "no loss kept yet";
    EXPECT_EQ(RunLab("postmortem " + (root / "nowhere").string()).status, 2);
    ASSERT_TRUE(trail.Save());
    const LabRun lab = RunLab("postmortem " + dataDir.string());
    EXPECT_EQ(lab.status, 1);
    EXPECT_NE(lab.out.find("never winnable"), std::string::npos) << lab.out;
}

TEST_F(PostMortemTest, BoostersAreThePlayersOwnMovesAndTheGameCanTryAgainFromThere) {
    Util::Seed(25);
    GameOnProgress record = Dealt();
    GameSession session(playerProgress, record, 0, false, true);
    ASSERT_EQ(PickPicture(session, 0), GameSession::PickOutcome::Placed);
    ASSERT_EQ(PickPicture(session, 1), GameSession::PickOutcome::Placed);
    ASSERT_TRUE(session.Undo());
    RTTileShuffle shuffle = session.Shuffle(false);
    shuffle.Run();
    // Whatever the shuffle dealt, the tray holds one tile; five more different pictures fill
    // it with singles, and the next pick loses.
    const int32_t inTray = session.Board().baggedTiles.arrayTiles.front()->textureKey;
    RTTilePtr losing;
    // Six pictures less the one in the tray leave exactly five to place. With picture 0 in the
    // tray, keys 1 to 5 are picked and losing ends as the tile of picture 5, the one that made six
    // singles.
    for (int32_t key = 0, placed = 0; key < 6 && placed < 5; ++key) {
        if (key == inTray) continue;
        losing = FreeOf(session, key);
        ASSERT_EQ(session.PickTile(losing).outcome, GameSession::PickOutcome::Placed);
        ++placed;
    }
    ASSERT_EQ(PickPicture(session, inTray), GameSession::PickOutcome::Lost);
    EXPECT_EQ(session.BoostersUsed(), 2);

    std::unique_ptr<LossTrail> kept = LossTrail::Load();
    ASSERT_TRUE(kept);
    // Two picks, the undo, the shuffle's board, five picks and the losing one.
    ASSERT_EQ(kept->arrayMoves.size(), 10u);
    EXPECT_TRUE(kept->arrayMoves[2].undo);
    EXPECT_TRUE(kept->arrayMoves[3].board);

    PostMortem postMortem(session.Trail());
    ASSERT_EQ(postMortem.Run(), PostMortem::Verdict::Found);
    // The undone pick was a pick the player made.
    EXPECT_EQ(postMortem.Position(), 6);
    EXPECT_EQ(postMortem.MoveIndex(), 8);
    EXPECT_EQ(postMortem.LostPick(), std::make_pair(losing->layerIndex, losing->cellIndex));

    // Trying again: the board as it was there, still winnable, and the trail cut back to it.
    const std::string position = postMortem.Board().ToJsonText();
    ASSERT_TRUE(session.RetryFrom(postMortem));
    EXPECT_EQ(session.Board().ToJsonText(), position);
    EXPECT_FALSE(session.IsLost());
    // Moves 0 to 7 stay; the losing pick at index 8 and the one after it are cut off.
    EXPECT_EQ(session.Trail().arrayMoves.size(), 8u);
    // The retry counts as a booster too, on top of the undo and the shuffle.
    EXPECT_EQ(session.BoostersUsed(), 3);
    const auto [layer, cell] = postMortem.WinningPick();
    EXPECT_EQ(session.PickTile(session.Board().SearchLayerForIndex(layer)->TileAtCell(cell)).outcome,
              GameSession::PickOutcome::Placed);
    EXPECT_EQ(BoardSolver::Solve(session.Board()).outcome, BoardSolver::Outcome::Won);
}

TEST_F(PostMortemTest, ABudgetTooSmallToDecideSaysSoInsteadOfGuessing) {
    GameOnProgress record = Dealt();
    GameSession session(playerProgress, record, 0, false, true);
    for (int32_t key : {0, 1, 2, 3, 4, 5})
        ASSERT_EQ(PickPicture(session, key), GameSession::PickOutcome::Placed);
    ASSERT_EQ(PickPicture(session, 0), GameSession::PickOutcome::Lost);
    // The same loss as in the first test, but with both limits at 1 the search cannot settle it.
    // No position is found, so there is also nothing to retry from.
    PostMortem postMortem(session.Trail(), 1, 1);
    EXPECT_EQ(postMortem.Run(), PostMortem::Verdict::OutOfBudget);
    EXPECT_FALSE(session.RetryFrom(postMortem));
}

TEST_F(PostMortemTest, ATrailThatDoesNotReplayOrReadIsRefused) {
    LossTrail trail;
    trail.start = std::make_unique<RTTileMap>(Dealt().rtTileMap->Clone());
    LossMove nowhere;
    // The flat board has a single layer, index 0, so this pick has no tile to land on, and the
    // problem text must name the layer.
    nowhere.layerIndex = 3;
    nowhere.cellIndex = 5;
    trail.arrayMoves.push_back(std::move(nowhere));
    PostMortem postMortem(trail);
    EXPECT_EQ(postMortem.Run(), PostMortem::Verdict::BadTrail);
    EXPECT_NE(postMortem.Problem().find("layer 3"), std::string::npos) << postMortem.Problem();

    const std::string start = trail.start->ToJsonText();
    struct Case {
        const char* what;
        std::string text;
    };
    // Apart from the first case, each text carries a start board that was just written out by the
    // board itself, so the refusal has to come from the move.
    const std::vector<Case> cases = {
        {"no start", R"({"arrayMoves":[]})"},
        {"a move both a pick and an undo",
         R"({"start":)" + start + R"(,"arrayMoves":[{"layerIndex":0,"cellIndex":0,"undo":true}]})"},
        {"a move that is nothing", R"({"start":)" + start + R"(,"arrayMoves":[{}]})"},
        {"a cell off the grid",
         R"({"start":)" + start + R"(,"arrayMoves":[{"layerIndex":0,"cellIndex":784}]})"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LossTrail::FromJsonText(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}
