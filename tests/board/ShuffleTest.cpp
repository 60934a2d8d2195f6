#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "board/RTBoardInPlay.h"
#include "board/RTTileShuffle.h"
#include "core/Util.h"
#include "tests/board/BoardFixtures.h"

using namespace boardtest;

namespace {
// What a shuffle must never change: every tile's place and lock, and how many tiles of each
// picture there are.
struct Snapshot {
    std::vector<std::tuple<int, int, bool>> places;
    std::map<int, int> keyCounts;

    explicit Snapshot(const RTTileMap& board) {
        for (const auto& t : board.FlatTileMap()) {
            places.emplace_back(t->layerIndex, t->cellIndex, t->locked);
            ++keyCounts[t->textureKey];
        }
        for (const auto& t : board.baggedTiles.arrayTiles) ++keyCounts[t->textureKey];
        std::sort(places.begin(), places.end());
    }
    bool operator==(const Snapshot& o) const { return places == o.places && keyCounts == o.keyCounts; }
};

int FreeWithKey(const RTTileMap& board, int key) {
    return static_cast<int>(board.SearchUnlockTileWithKey(key).size());
}

std::set<RTTileData*> Set(const std::vector<RTTilePtr>& tiles) {
    std::set<RTTileData*> s;
    for (const auto& t : tiles) s.insert(t.get());
    return s;
}

// Two rows of eight at the bottom; four tiles over the top row lock it, the other row is free.
// Keys in board order: the 16 bottom tiles (top row first), then the 4 over them.
RTTileMap Pile(const std::string& keys) {
    std::vector<Cell> bottom, over;
    for (int row : {0, 4})
        for (int c = 0; c < 8; ++c) bottom.push_back({row, c * 2});
    for (int c = 0; c < 4; ++c) over.push_back({1, c * 4 + 1});
    RTTileMap board = RTTileMap::CreateFromTileMap(MakeMap({bottom, over}));
    auto flat = board.FlatTileMap();
    for (size_t i = 0; i < flat.size(); ++i) flat[i]->textureKey = keys.at(i) - 'a';
    return board;
}

// Picks free tiles of the given pictures into the tray, in that order.
void FillTray(RTBoardInPlay& play, const std::string& keys) {
    for (char k : keys) {
        auto tiles = play.SearchMatchTile(k - 'a', 1);
        ASSERT_FALSE(tiles.empty()) << "no free " << k;
        ASSERT_TRUE(play.PickTile(tiles[0]));
    }
}
}  // namespace

TEST(Shuffle, GroupsAreOrderedBySizeThenTrayCountThenPicture) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}}}, {"cbbcca"});
    auto groups = RTTileShuffle::CollectRepeatUnlockTiles(board.FlatTileMap());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].textureKey, 0);
    EXPECT_EQ(groups[1].textureKey, 1);
    EXPECT_EQ(groups[2].textureKey, 2);
    EXPECT_EQ(groups[2].amount, 3);
    // Within a group the tiles stay in the order given.
    EXPECT_EQ(groups[2].arrayTiles[1], board.FlatTileMap()[3]);
    auto doubles = RTTileShuffle::FilterDoubleRepeatTiles(groups);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].textureKey, 1);
}

// With a pair in the tray one tile of its picture lands on a free tile; with a single, two do.
TEST(Shuffle, TrayPictureFindsItsMissingTilesOnFreePlaces) {
    struct Case {
        const char* tray;
        int key;
        int wantFree;
    };
    // 20 tiles; a has five so that a pair and a single both leave some of it on the board.
    const std::string keys = "abcdefabcdefabcdefaa";
    for (const Case& c : {Case{"aab", 0, 1}, Case{"a", 0, 2}, Case{"b", 1, 2}}) {
        for (int seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(std::string(c.tray) + " seed " + std::to_string(seed));
            RTTileMap board = Pile(keys);
            RTBoardInPlay play(board);
            Util::Seed(static_cast<uint64_t>(seed));
            FillTray(play, c.tray);
            const std::string trayBefore = Letters(board.baggedTiles.arrayTiles);
            Snapshot before(board);
            RTTileShuffle shuffle(play);
            shuffle.Run();
            EXPECT_TRUE(shuffle.TakeMoves().empty()) << "a small tray sends nothing back";
            EXPECT_EQ(Letters(board.baggedTiles.arrayTiles), trayBefore);
            EXPECT_TRUE(Snapshot(board) == before);
            EXPECT_GE(FreeWithKey(board, c.key), c.wantFree);
            EXPECT_EQ(shuffle.RefreshTiles().size(), board.FlatTileMap().size());
        }
    }
}

TEST(Shuffle, CrowdedTrayGivesItsNewestTilesBackFirst) {
    RTTileMap board = Pile("abcdefabcdefabcdefgg");
    RTBoardInPlay play(board);
    // Six free tiles that make no three.
    std::vector<RTTilePtr> picked;
    for (int i = 0; i < 6; ++i) {
        RTTilePtr tile;
        for (const auto& t : play.arrayUnlockedTiles) {
            if (!play.CheckMatch(t->textureKey)) {
                tile = t;
                break;
            }
        }
        ASSERT_TRUE(tile);
        ASSERT_TRUE(play.PickTile(tile));
        picked.push_back(tile);
    }
    ASSERT_EQ(board.baggedTiles.arrayTiles.size(), 6u);
    RTTileShuffle shuffle(play);
    std::vector<RTTileMove> moves;
    while (shuffle.Step()) {
        auto step = shuffle.TakeMoves();
        EXPECT_LE(step.size(), 1u) << "one tile back per frame";
        moves.insert(moves.end(), step.begin(), step.end());
    }
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].tile, picked[5]);
    EXPECT_EQ(moves[1].tile, picked[4]);
    EXPECT_EQ(board.baggedTiles.arrayFILOTiles,
              (std::vector<RTTilePtr>{picked[0], picked[1], picked[2], picked[3]}));
    EXPECT_EQ(Set(play.arrayUnlockedTiles), Set(board.GetUnlockTiles()));
}

TEST(Shuffle, EmptyTrayLendsTilesToTheTrayAndTakesThemAllBack) {
    // Every picture once free at most twice: the shuffle may have to build its three.
    const std::string keys = "abcdefabcdefabcdefgg";
    int lent = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Util::Seed(static_cast<uint64_t>(seed));
        RTTileMap board = Pile(keys);
        RTBoardInPlay play(board);
        Snapshot before(board);
        RTTileShuffle shuffle(play);
        std::vector<RTTileMove> moves;
        while (shuffle.Step()) {
            auto step = shuffle.TakeMoves();
            moves.insert(moves.end(), step.begin(), step.end());
        }
        auto last = shuffle.TakeMoves();
        moves.insert(moves.end(), last.begin(), last.end());
        EXPECT_TRUE(board.IsBaggedEmpty());
        EXPECT_TRUE(Snapshot(board) == before);
        EXPECT_EQ(Set(play.arrayUnlockedTiles), Set(board.GetUnlockTiles()));
        // Picks first, then the undos bring them back newest first.
        const size_t picks = moves.size() / 2;
        ASSERT_EQ(moves.size(), picks * 2);
        EXPECT_LE(picks, 3u);
        for (size_t i = 0; i < picks; ++i) {
            EXPECT_TRUE(moves[i].toBagged);
            EXPECT_FALSE(moves[moves.size() - 1 - i].toBagged);
            EXPECT_EQ(moves[i].tile, moves[moves.size() - 1 - i].tile);
        }
        if (picks > 0) ++lent;
    }
    EXPECT_GT(lent, 0) << "no seed made the shuffle build a three";
}

TEST(Shuffle, SingleOnABoardWhereEveryTileIsFree) {
    for (int seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Util::Seed(static_cast<uint64_t>(seed));
        RTTileMap board = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}}}, {"abbbaa"});
        RTBoardInPlay play(board);
        ASSERT_TRUE(play.PickTile(TileAt(board, 0, 0, 0)));
        RTTileShuffle(play).Run();
        EXPECT_EQ(FreeWithKey(board, 0), 2);
        EXPECT_EQ(Letters(board.baggedTiles.arrayTiles), "a");
    }
}

TEST(Shuffle, NothingToWorkOnIsToldApart) {
    RTTileMap empty = MakeBoard({{}}, {""});
    EXPECT_FALSE(RTTileShuffle::HasSomethingToShuffle(empty));
    RTBoardInPlay play(empty);
    LogCapture log;
    RTTileShuffle(play).Run();  // and does not crash
    EXPECT_TRUE(RTTileShuffle::HasSomethingToShuffle(Pile("abcdefabcdefabcdefgg")));
}
