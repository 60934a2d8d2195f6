/*
 * Checks how a game session changes a game record as tiles are picked, hints run, saves are asked
 * for and the board is restarted. RowMap builds a fixed layout, InPlay turns it into a resumable
 * record with a chosen picture on each tile, and Tile finds a live tile on the session's board.
 * The session works on the caller's record itself, so each test prepares the record, builds the
 * session over it, then reads results from both. The save and restart tests also load the stored
 * file back to see what reached the disk.
 */
#include "progress/GameSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/TileMap.h"
#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "core/Util.h"
#include "tests/content/ContentTestSupport.h"

// The session on its own, without a scene or an engine: a row of eleven tiles in one layer and
// one tile on top of the first two (columns 0 and 2), which stay covered until it goes.
namespace {

TileMap RowMap() {
    TileMap map;
    CellLayer bottom(0);
    // Tiles stand two columns apart, so columns 0, 2, ... 20 give eleven tiles, and the top one at
    // column 1 overlaps both 0 and 2.
    for (int column = 0; column < 22; column += 2) bottom.arrayTile.push_back(*bottom.NewTile(0, column));
    CellLayer top(1);
    top.arrayTile.push_back(*top.NewTile(0, 1));
    map.AppendLayer(std::move(bottom));
    map.AppendLayer(std::move(top));
    // Kept in step by hand with the layers above: 11 + 1 tiles, which make four threes.
    map.totalTile = 12;
    map.totalArt = 4;
    return map;
}

// A record in play with the given pictures, layer 0's eleven left to right, then the top one
// (the counters say one match was made, so the board resumes as it is).
GameOnProgress InPlay(const std::string& keys) {
    GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, RowMap());
    record.rtTileMap = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(record.tileMap));
    auto tiles = record.rtTileMap->FlatTileMap();
    // Letters become picture numbers from 'a' = 0, so equal letters match. The loop ends at the
    // shorter of the two, and tiles beyond the string keep the key they had.
    for (size_t i = 0; i < tiles.size() && i < keys.size(); ++i) tiles[i]->textureKey = keys[i] - 'a';
    record.currentMatches = 1;
    record.totalMatches = 4;
    return record;
}

// Looks the tile up on the board the session holds now, so call it again after a restart has
// replaced that board.
RTTilePtr Tile(GameSession& session, int layer, int column) {
    return session.Board().SearchLayerForIndex(layer)->TileAtCell(column);
}

}  // namespace

using GameSessionTest = ContentTest;

TEST_F(GameSessionTest, APickSaysWhatTheBoardMadeOfItAndOnlyAMatchEarnsCredit) {
    using Outcome = GameSession::PickOutcome;
    struct Case {
        const char* what;
        std::string keys;
        // Columns of layer 0 picked first, then the one whose outcome is checked.
        std::vector<int> before;
        int layer;
        int column;
        Outcome outcome;
        // Both counts are taken after the checked pick; matches starts from the 1 that InPlay
        // sets.
        int32_t tray;
        int32_t matches;
    };
    const std::vector<Case> cases = {
        {"into the tray", "abcdefghijkl", {}, 1, 1, Outcome::Placed, 1, 1},
        {"a covered tile", "abcdefghijkl", {}, 0, 0, Outcome::Refused, 0, 1},
        {"the third of a picture", "bcaadefghija", {4, 6}, 1, 1, Outcome::Matched, 0, 2},
        {"the seventh without a three", "abcdefghijkl", {4, 6, 8, 10, 12, 14}, 1, 1, Outcome::Lost, 7, 1},
        // The tray's pair of c and the third c on top: a lost tray takes not even that.
        {"a full tray takes nothing",
         "abccefghijkc",
         {4, 6, 8, 10, 12, 14, 16},
         1,
         1,
         Outcome::Refused,
         7,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameOnProgress record = InPlay(c.keys);
        GameSession session(playerProgress, record, 0, false);
        for (int column : c.before) session.PickTile(Tile(session, 0, column));
        // Read after the preparing picks, so the comparison below measures the checked pick alone.
        const int32_t credit = record.timeProgress;
        const GameSession::Pick pick = session.PickTile(Tile(session, c.layer, c.column));
        EXPECT_EQ(pick.outcome, c.outcome);
        // A refused pick carries no move; the losing pick still does, because its tile went into
        // the tray.
        EXPECT_EQ(static_cast<bool>(pick.move), c.outcome != Outcome::Refused);
        EXPECT_EQ(static_cast<int32_t>(record.rtTileMap->baggedTiles.arrayTiles.size()), c.tray);
        EXPECT_EQ(record.currentMatches, c.matches);
        EXPECT_EQ(record.timeProgress, credit + (c.outcome == Outcome::Matched ? 3 : 0));
        // Seven tiles without a three fill the tray, and the refused eighth pick leaves the game
        // lost.
        EXPECT_EQ(session.IsLost(), c.tray == 7);
    }
}

TEST_F(GameSessionTest, TheLastThreeWinsAndTheWinHandsTheBoardBack) {
    // Three tiles only: a a a.
    TileMap map;
    CellLayer layer(0);
    for (int column : {0, 2, 4}) layer.arrayTile.push_back(*layer.NewTile(0, column));
    map.AppendLayer(std::move(layer));
    map.totalTile = 3;
    // With a single picture, the deal can only give all three tiles the same one, whatever its
    // order.
    map.totalArt = 1;
    GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, map);
    GameSession session(playerProgress, record, 0, false);
    EXPECT_EQ(record.currentMatches, 0) << "a fresh deal";
    auto tiles = session.Board().FlatTileMap();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(session.PickTile(tiles[0]).outcome, GameSession::PickOutcome::Placed);
    EXPECT_EQ(session.PickTile(tiles[1]).outcome, GameSession::PickOutcome::Placed);
    EXPECT_EQ(session.PickTile(tiles[2]).outcome, GameSession::PickOutcome::Won);
    EXPECT_TRUE(session.IsWon());
    EXPECT_EQ(session.Stars(), 3) << "3 units of 3 tiles";
    EXPECT_NE(record.dealID, 0) << "named at its first match";
}

TEST_F(GameSessionTest, ABoardResumesOnlyWhenItCanBePlayedOn) {
    struct Case {
        const char* what;
        int32_t matches;
        bool lost;
        bool resumes;
    };
    const std::vector<Case> cases = {
        {"a match made", 1, false, true},
        {"no match yet", 0, false, false},
        {"lost: the tray full", 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameOnProgress record = InPlay("abcdefghijkl");
        record.currentMatches = c.matches;
        // Any value but zero will do: a resumed board keeps the 2, while a fresh deal sets it back
        // to 0.
        record.timeProgress = 2;
        if (c.lost) {
            for (int i = 0; i < 7; ++i) {
                auto t = std::make_shared<RTTileData>();
                // Seven different pictures, 20 to 26, fill the tray without ever forming a three
                // that would empty it.
                t->textureKey = 20 + i;
                t->cellIndex = 600 + 2 * i;
                record.rtTileMap->baggedTiles.AddTileToBagged(t);
            }
        }
        // Only the address is kept, to tell whether the constructor left this board in place or
        // dealt another.
        const RTTileMap* before = record.rtTileMap.get();
        GameSession session(playerProgress, record, 0, false);
        EXPECT_EQ(record.rtTileMap.get() == before, c.resumes);
        EXPECT_EQ(record.timeProgress, c.resumes ? 2 : 0);
        EXPECT_EQ(record.currentMatches, c.resumes ? 1 : 0);
        // Holds for the lost case too, since the fresh deal replaced its full tray.
        EXPECT_FALSE(session.IsLost());
    }
}

// A save keeps only what the player could have reached and played on from.
TEST_F(GameSessionTest, ASaveStoresNoLostGameNoHintHalfDoneAndNothingBeforeTheFirstMatch) {
    GameOnProgress prepared = GameOnProgress::CreatePrepared(1, 1, RowMap());
    const std::string path = LocalArchive::PathOf(prepared.GetFilePath());
    struct Case {
        const char* what;
        std::function<void(GameOnProgress&, GameSession&)> play;
        bool written;
        // What the saved file's counters then say.
        int32_t savedMatches;
    };
    const std::vector<Case> cases = {
        {"in play", [](GameOnProgress&, GameSession&) {}, true, 1},
        {"no match made", [](GameOnProgress& r, GameSession&) { r.currentMatches = 0; }, false, 0},
        {"lost",
         [](GameOnProgress&, GameSession& s) {
             // Columns 4 to 16 are uncovered from the start and read a a b b c c d, so the seventh
             // tile loses the game.
             for (int column : {4, 6, 8, 10, 12, 14, 16}) s.PickTile(Tile(s, 0, column));
         },
         false, 0},
        {"a hint on its way: the position before it",
         [](GameOnProgress&, GameSession& s) {
             s.BeginHint();
             s.PickForHint(Tile(s, 0, 4));
         },
         true, 1},
        {"a hint landed",
         [](GameOnProgress&, GameSession& s) {
             s.BeginHint();
             // Finishing counts the match without any PickForHint before it, which takes the
             // counter from 1 to 2.
             s.FinishHint();
         },
         true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts a file with no board and no matches in place for each case. When the session
        // declines to save, loading finds this one, hence the 0 matches and missing board expected
        // there.
        ASSERT_TRUE(prepared.Save());
        // Three of each picture, as a saved board must hold; the seven picks of "lost" make pairs only.
        GameOnProgress record = InPlay("abaabbccdcdd");
        GameSession session(playerProgress, record, 0, false);
        // Taken once the session has resumed the board but before the case plays, so it is the
        // position a save during a hint must return to.
        const std::string before = record.rtTileMap->ToJsonText();
        c.play(record, session);
        EXPECT_EQ(session.SaveIfSound(), c.written);
        auto saved = GameOnProgress::Load(path);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->currentMatches, c.savedMatches);
        EXPECT_EQ(static_cast<bool>(saved->rtTileMap), c.written);
        // A landed hint has changed the board, so only the cases still at one match are compared
        // with the earlier text.
        if (c.written && c.savedMatches == 1) {
            EXPECT_EQ(saved->rtTileMap->ToJsonText(), before);
        }
    }
}

TEST_F(GameSessionTest, ARestartIsWrittenBeforeTheNewDeal) {
    GameOnProgress record = InPlay("abcdefghijkl");
    record.timeProgress = 6;
    GameSession session(playerProgress, record, 0, false);
    // Puts one tile in the tray, so the full twelve tiles and empty tray below can only come from
    // a new deal.
    session.PickTile(Tile(session, 1, 1));
    session.Restart(0, false);
    auto saved = GameOnProgress::Load(LocalArchive::PathOf(record.GetFilePath()));
    ASSERT_TRUE(saved);
    // The file has no board while the record in memory has one: the reset state was stored before
    // the tiles were dealt again.
    EXPECT_FALSE(saved->rtTileMap);
    EXPECT_EQ(saved->currentMatches, 0);
    ASSERT_TRUE(record.rtTileMap);
    EXPECT_EQ(record.rtTileMap->FlatTileMap().size(), 12u);
    EXPECT_TRUE(record.rtTileMap->baggedTiles.arrayTiles.empty());
    EXPECT_EQ(record.timeProgress, 0);
    // The restart swaps the board object inside the record, so the play logic has to point at the
    // new one and not keep the old address.
    EXPECT_EQ(&session.Play().Board(), record.rtTileMap.get()) << "the session plays the new board";
}
