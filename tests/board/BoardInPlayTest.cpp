#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/RTBoardInPlay.h"
#include "board/RTTileShuffle.h"
#include "board/TileDealer.h"
#include "core/Util.h"
#include "tests/board/BoardFixtures.h"

using namespace boardtest;

namespace {
// Two lower tiles side by side, half covered each by one top tile, and a second top tile
// that covers the right one too.
//   layer 0: (2,0) (2,2)      layer 1: (2,1) covers both, (3,3) covers (2,2) only
RTTileMap Overlap() { return MakeBoard({{{2, 0}, {2, 2}}, {{2, 1}, {3, 3}}}, {"ab", "cd"}); }

std::set<RTTileData*> Set(const std::vector<RTTilePtr>& tiles) {
    std::set<RTTileData*> s;
    for (const auto& t : tiles) s.insert(t.get());
    return s;
}

void ExpectFreeListMatchesBoard(const RTBoardInPlay& play) {
    const auto& list = play.arrayUnlockedTiles;
    EXPECT_EQ(Set(list).size(), list.size()) << "a tile is listed twice";
    EXPECT_EQ(Set(list), Set(play.Board().GetUnlockTiles()));
}
}  // namespace

TEST(BoardInPlay, PickFreesOnlyWhatNothingElseCoversAndUndoCoversItAgain) {
    RTTileMap board = Overlap();
    RTBoardInPlay play(board);
    EXPECT_EQ(Ids(play.arrayUnlockedTiles), (std::vector<std::pair<int, int>>{{1, 57}, {1, 87}}));

    RTTileMove first = play.PickTile(TileAt(board, 1, 2, 1));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first.toBagged);
    // The left tile is free now; the right one is still under (3,3).
    EXPECT_EQ(Ids(first.unlocked), (std::vector<std::pair<int, int>>{{0, 56}}));
    EXPECT_EQ(Ids(play.arrayUnlockedTiles), (std::vector<std::pair<int, int>>{{1, 87}, {0, 56}}));

    RTTileMove second = play.PickTile(TileAt(board, 1, 3, 3));
    EXPECT_EQ(Ids(second.unlocked), (std::vector<std::pair<int, int>>{{0, 58}}));

    RTTileMove back = play.UndoOneTile();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back.toBagged);
    EXPECT_EQ(back.tile, TileAt(board, 1, 3, 3));
    EXPECT_EQ(Ids(back.locked), (std::vector<std::pair<int, int>>{{0, 58}}));
    ExpectFreeListMatchesBoard(play);
}

TEST(BoardInPlay, RefusedMovesChangeNothing) {
    RTTileMap board = Overlap();
    RTBoardInPlay play(board);
    const std::string before = board.ToJsonText();
    EXPECT_FALSE(play.PickTile(TileAt(board, 0, 2, 0))) << "locked";
    EXPECT_FALSE(play.UndoOneTile()) << "empty tray";
    RTTilePtr stranger = TileAt(board, 1, 2, 1)->Clone();
    stranger->cellIndex = 500;
    EXPECT_FALSE(play.PickTile(stranger)) << "not on the board";
    EXPECT_EQ(board.ToJsonText(), before);
    EXPECT_EQ(play.arrayUnlockedTiles.size(), 2u);
}

TEST(BoardInPlay, MatchAndGameOverAnswersBeforeThePick) {
    // Six tray tiles: a a b c d e.
    RTTileMap board =
        MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12}, {0, 14}}}, {"aabcdeaf"});
    RTBoardInPlay play(board);
    for (int column : {0, 2, 4, 6, 8, 10}) ASSERT_TRUE(play.PickTile(TileAt(board, 0, 0, column)));
    EXPECT_TRUE(play.CheckMatch(0));
    EXPECT_FALSE(play.CheckGameOver(0)) << "a three never loses, even with six in the tray";
    EXPECT_FALSE(play.CheckMatch(5));
    EXPECT_TRUE(play.CheckGameOver(5));
    RTTileMove last = play.PickTile(TileAt(board, 0, 0, 14));
    EXPECT_TRUE(last.placement.trayFull);
}

TEST(BoardInPlay, QuickHintSearch) {
    struct Case {
        const char* name;
        std::string tray;   // keys picked into the tray first, from layer 0 left to right
        std::string board;  // the other free tiles, layer 0 after the tray's
        int freeSlotsWanted;
        std::vector<int> planColumns;  // columns of the plan's tiles, in pick order
    };
    const Case cases[] = {
        {"pair takes its third", "aa", "bbba", 5, {10}},
        {"single takes two, left first", "a", "caa", 6, {4, 6}},
        {"three by column", "", "bcbb", 7, {0, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keys = c.tray + c.board;
        std::vector<Cell> cells;
        for (size_t i = 0; i < keys.size(); ++i) cells.push_back({0, static_cast<int>(i) * 2});
        RTTileMap board = MakeBoard({cells}, {keys});
        RTBoardInPlay play(board);
        for (size_t i = 0; i < c.tray.size(); ++i)
            ASSERT_TRUE(play.PickTile(TileAt(board, 0, 0, static_cast<int>(i) * 2)));
        ASSERT_EQ(board.baggedTiles.GetFreeSpaces(), c.freeSlotsWanted);
        auto plan = play.CollectThreeMatchTiles();
        ASSERT_TRUE(plan.has_value());
        std::vector<int> columns;
        for (const auto& t : *plan) columns.push_back(t->column);
        EXPECT_EQ(columns, c.planColumns);
        EXPECT_TRUE(std::is_sorted(play.arrayUnlockedTiles.begin(), play.arrayUnlockedTiles.end(),
                                   [](const RTTilePtr& a, const RTTilePtr& b) {
                                       return a->layerIndex != b->layerIndex ? a->layerIndex < b->layerIndex
                                                                             : a->cellIndex < b->cellIndex;
                                   }));
    }
}

TEST(BoardInPlay, HintWithOneFreeSlotSkipsTheSingleAndLooksAhead) {
    // Tray a b c d e f (one slot left); free tiles a a: no pair in the tray, and the single a
    // needs two slots.
    RTTileMap board =
        MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12}, {0, 14}}}, {"abcdefaa"});
    RTBoardInPlay play(board);
    for (int column : {0, 2, 4, 6, 8, 10}) ASSERT_TRUE(play.PickTile(TileAt(board, 0, 0, column)));
    EXPECT_FALSE(play.CollectThreeMatchTiles().has_value());
    const std::string before = board.ToJsonText();
    EXPECT_TRUE(play.HintAvailable().empty());
    EXPECT_EQ(board.ToJsonText(), before);
}

// A plan that would fill the tray on its way to the three is passed over for the next one that
// keeps room, before the hint says there is none.
TEST(BoardInPlay, HintPassesOverAPlanThatFillsTheTrayForTheNextThatKeepsRoom) {
    struct Case {
        const char* what;
        std::string layer0;
        std::vector<int> trayColumns;
        // The plan as (layer, column) of row 0 or 4, empty for none.
        std::vector<std::pair<int, Cell>> plan;
    };
    // Layer 0: t t t free at columns 0, 2, 4; tray pictures at 8..16; a p at (4, 0) under x.
    const std::vector<Case> cases = {
        // Tray p p a b c: the free three t t t would fill it at the second t; x frees the third p.
        {"a pair's third under one tile", "tttppabcp", {8, 10, 12, 14, 16}, {{1, {4, 0}}, {0, {4, 0}}}},
        // Tray a b c d e t: one slot, no pair; only a pick that makes three could be safe.
        {"one slot and no pair", "tttabcdep", {8, 10, 12, 14, 16, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RTTileMap board = MakeBoard(
            {{{0, 0}, {0, 2}, {0, 4}, {0, 8}, {0, 10}, {0, 12}, {0, 14}, {0, 16}, {4, 0}}, {{4, 0}}},
            {c.layer0, "x"});
        RTBoardInPlay play(board);
        for (int column : c.trayColumns) ASSERT_TRUE(play.PickTile(TileAt(board, 0, 0, column)));
        RTTileMap copy = board.Clone();
        const auto unfiltered = copy.SearchMatchAcceptTwoMoves();
        if (!c.plan.empty()) {
            EXPECT_FALSE(RTBoardInPlay::KeepsRoom(board, unfiltered)) << "the fault it mends";
        }
        const std::string before = board.ToJsonText();
        auto plan = play.HintAvailable();
        EXPECT_EQ(board.ToJsonText(), before);
        ASSERT_EQ(plan.size(), c.plan.size());
        for (size_t i = 0; i < plan.size(); ++i)
            EXPECT_EQ(plan[i], TileAt(board, c.plan[i].first, c.plan[i].second.row, c.plan[i].second.column));
        if (!plan.empty()) {
            EXPECT_TRUE(RTBoardInPlay::KeepsRoom(board, plan));
        }
    }
}

TEST(BoardInPlay, LookAheadPlanIsMadeOfTheLiveBoardsTiles) {
    // b b free, a third b under c: picking c first frees it.
    RTTileMap board = MakeBoard({{{4, 0}, {0, 8}, {0, 10}}, {{4, 0}}}, {"bbb", "c"});
    RTBoardInPlay play(board);
    auto plan = play.HintAvailable();
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0], TileAt(board, 1, 4, 0));
    for (const auto& tile : plan) EXPECT_EQ(play.FindOnBoard(*tile), tile);
}

// The free list is the game's own record of what may be tapped: after every kind of move on
// the deepest shipped level it must hold exactly the board's free tiles.
TEST(BoardInPlay, FreeListFollowsTheBoardThroughPicksUndosAndShuffles) {
    std::string error;
    const std::string path = std::string(TESSERA_SOURCE_DIR) + "/resources/data/world_7/16.json";
    auto map = TileMap::LoadPlayable(ReadText(path), path, &error);
    ASSERT_TRUE(map) << error;
    Util::Seed(11);
    RTTileMap board = RTTileMap::CreateFromTileMap(*map);
    ASSERT_TRUE(TileDealer::Deal(board, 20));
    RTBoardInPlay play(board);
    ExpectFreeListMatchesBoard(play);
    for (int move = 0; move < 400 && !board.FlatTileMap().empty(); ++move) {
        int roll = Util::Next(10);
        if (roll < 6) {
            if (board.baggedTiles.GetFreeSpaces() <= 1) {
                play.UndoOneTile();
            } else {
                play.PickTile(play.arrayUnlockedTiles[static_cast<size_t>(
                    Util::Next(static_cast<int32_t>(play.arrayUnlockedTiles.size())))]);
            }
        } else if (roll < 8) {
            play.UndoOneTile();
        } else if (roll < 9) {
            for (const auto& t : play.HintAvailable()) play.PickTile(t);
        } else {
            RTTileShuffle(play).Run();
        }
        ExpectFreeListMatchesBoard(play);
        if (HasFailure()) FAIL() << "after move " << move;
    }
}
