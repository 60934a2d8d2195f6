#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "board/TileDealer.h"
#include "core/Util.h"
#include "tests/board/BoardFixtures.h"
#include "tests/board/CraftedBoards.h"

using namespace boardtest;

namespace {
using Ids_t = std::vector<std::pair<int, int>>;

// Puts tray tiles (off the board) of the given letters into the board's tray.
void FillTray(RTTileMap& board, const std::string& letters) {
    int cell = 500;
    for (char k : letters) {
        auto t = std::make_shared<RTTileData>();
        t->textureKey = k - 'a';
        t->layerIndex = 0;
        t->cellIndex = cell += 2;
        board.baggedTiles.AddTileToBagged(t);
    }
}

// Board content with the order of tiles within a layer left out: trial moves are allowed to
// change that order and nothing else.
std::set<std::tuple<int, int, int, bool>> Content(const RTTileMap& board) {
    std::set<std::tuple<int, int, int, bool>> out;
    for (const auto& t : board.FlatTileMap())
        out.emplace(t->layerIndex, t->cellIndex, t->textureKey, t->locked);
    return out;
}

// Picks the plan on the board it was made for, matching tiles by layer and cell.
void PickPlan(RTTileMap& live, const std::vector<RTTilePtr>& plan, bool& clearedThree) {
    clearedThree = false;
    for (const auto& t : plan) {
        RTBaggedPlacement r = live.PickTile(t);
        ASSERT_TRUE(r.accepted) << "tile " << t->cellIndex << " of layer " << t->layerIndex
                                << " was not free";
        clearedThree = clearedThree || r.cleared;
    }
}
}  // namespace

TEST(RTTileMapSearch, UnlockedTilesAreFoundTopLayerFirstAndGroupedByFirstSight) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 4}, {0, 8}}, {{0, 1}, {4, 4}}, {{4, 8}}}, {"aba", "cb", "a"});
    EXPECT_EQ(Ids(board.SearchUnlockTileWithKey(0)), (Ids_t{{2, 120}, {0, 8}}));
    auto groups = board.SearchUnlockRepeatTiles();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].textureKey, 0);
    EXPECT_EQ(groups[0].amount, 2);
    EXPECT_EQ(Ids(groups[0].arrayTiles), (Ids_t{{2, 120}, {0, 8}}));
    EXPECT_EQ(groups[1].textureKey, 2);
    EXPECT_EQ(groups[2].textureKey, 1);
    EXPECT_EQ(groups[2].amount, 2);
    EXPECT_FALSE(groups[2].containBaggedTile);
    EXPECT_EQ(groups[2].totalInBagged, 0);
}

TEST(RTTileMapSearch, CurrentPositionPrefersPairsThenSinglesThenFreeThrees) {
    Util::Seed(1);
    // Tray a a: the one free a is the plan whatever else is free.
    RTTileMap pair = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}}}, {"bbba"});
    FillTray(pair, "aa");
    EXPECT_EQ(Ids(pair.SearchMatchInCurrentMap()), (Ids_t{{0, 6}}));
    EXPECT_EQ(Ids(pair.SearchMatchAcceptTwoMoves()), (Ids_t{{0, 6}}));

    // Tray a: two free a tiles need two free slots.
    RTTileMap single = MakeBoard({{{0, 0}, {0, 2}, {0, 4}}, {{2, 6}}}, {"acc", "a"});
    FillTray(single, "addee");
    EXPECT_EQ(Ids(single.SearchMatchInCurrentMap()), (Ids_t{{1, 62}, {0, 0}}));
    FillTray(single, "f");
    EXPECT_EQ(single.baggedTiles.GetFreeSpaces(), 1);
    EXPECT_TRUE(single.SearchMatchInCurrentMap().empty());

    // Empty tray: a key with exactly three free tiles; four is not taken.
    RTTileMap three = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {0, 12}}}, {"aaaabbb"});
    EXPECT_EQ(Ids(three.SearchMatchInCurrentMap()), (Ids_t{{0, 8}, {0, 10}, {0, 12}}));

    // Two keys with three free tiles: the one met first from the top layer down.
    RTTileMap two = MakeBoard({{{0, 0}, {0, 4}, {0, 8}, {4, 0}}, {{4, 4}, {4, 8}}}, {"bbba", "aa"});
    EXPECT_EQ(Ids(two.SearchMatchInCurrentMap()), (Ids_t{{1, 116}, {1, 120}, {0, 112}}));
}

TEST(RTTileMapSearch, LookAheadPicksTheTileThatFreesTheThird) {
    Util::Seed(2);
    // b b free, the third b under a free c.
    RTTileMap board = MakeBoard({{{0, 0}, {0, 4}, {0, 8}}, {{0, 0}}}, {"bbb", "c"});
    EXPECT_TRUE(board.SearchMatchInCurrentMap().empty());
    auto before = Content(board);
    RTTileMap copy = board.Clone();
    auto plan = copy.SearchMatchAcceptTwoMoves();
    EXPECT_EQ(Ids(plan), (Ids_t{{1, 0}, {0, 0}, {0, 4}, {0, 8}}));
    EXPECT_EQ(Content(copy), before);
    EXPECT_TRUE(copy.IsBaggedEmpty());

    bool cleared = false;
    PickPlan(board, plan, cleared);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(Letters(board.baggedTiles.arrayTiles), "c");
}

TEST(RTTileMapSearch, TwoPreparatoryPicksMakeAFivePickPlan) {
    Util::Seed(3);
    // The third b lies under y, which lies under x.
    RTTileMap board = MakeBoard({{{0, 0}, {0, 4}, {0, 8}}, {{0, 0}}, {{0, 0}}}, {"bbb", "y", "x"});
    RTTileMap copy = board.Clone();
    EXPECT_TRUE(copy.SearchMatchWithOneMove().empty());
    auto plan = copy.SearchMatchAcceptTwoMoves();
    EXPECT_EQ(Ids(plan), (Ids_t{{2, 0}, {1, 0}, {0, 0}, {0, 4}, {0, 8}}));
    EXPECT_EQ(Content(copy), Content(board));
    bool cleared = false;
    PickPlan(board, plan, cleared);
    EXPECT_TRUE(cleared);

    // With only two free slots the look-ahead gives up rather than risk filling the tray.
    RTTileMap crowded = MakeBoard({{{0, 0}, {0, 4}, {0, 8}}, {{0, 0}}, {{0, 0}}}, {"bbb", "y", "x"});
    FillTray(crowded, "cdefg");
    EXPECT_TRUE(crowded.SearchMatchAcceptTwoMoves().empty());
}

TEST(RTTileMapSearch, OneMoveTriesTheTraySinglesBeforeTheFreeTiles) {
    Util::Seed(4);
    // Tray a. Moving the free x first would also lead to a plan (x, a, a), but a tile that
    // pairs the tray's single is tried first.
    RTTileMap board = MakeBoard({{{0, 4}}, {{0, 0}, {0, 8}}}, {"a", "xa"});
    FillTray(board, "a");
    EXPECT_EQ(Ids(board.GetUnlockTiles()), (Ids_t{{1, 0}, {1, 8}, {0, 4}}));
    EXPECT_EQ(Ids(board.SearchMatchWithOneMove()), (Ids_t{{1, 8}, {0, 4}}));
}

TEST(RTTileMapSearch, NoPlanLeavesTheBoardAsItWas) {
    Util::Seed(5);
    RTTileMap board = MakeBoard({{{0, 0}, {0, 4}, {0, 8}, {0, 12}}, {{0, 0}}}, {"abcd", "e"});
    auto before = Content(board);
    auto tray = JsonRecord::ToJsonText(board.baggedTiles);
    EXPECT_TRUE(board.SearchMatchAcceptTwoMoves().empty());
    EXPECT_EQ(Content(board), before);
    EXPECT_EQ(JsonRecord::ToJsonText(board.baggedTiles), tray);

    RTTileMap nearlyFull = MakeBoard({{{0, 0}, {0, 4}}}, {"aa"});
    FillTray(nearlyFull, "bcdef");
    EXPECT_TRUE(nearlyFull.SearchMatchAcceptTwoMoves().empty())
        << "two free slots, no three with what is free";
}

TEST(RTTileMapSearch, SeveralPairKeysAreTriedInRandomOrder) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 4}}}, {"ab"});
    FillTray(board, "aabb");
    std::set<int> keys;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Util::Seed(seed);
        auto plan = board.SearchMatchInCurrentMap();
        ASSERT_EQ(plan.size(), 1u);
        keys.insert(plan[0]->textureKey);
    }
    EXPECT_EQ(keys, (std::set<int>{0, 1}));

    RTTileMap one = MakeBoard({{{0, 0}, {0, 4}}}, {"ab"});
    FillTray(one, "aac");
    for (uint64_t seed = 0; seed < 10; ++seed) {
        Util::Seed(seed);
        EXPECT_EQ(Ids(one.SearchMatchInCurrentMap()), (Ids_t{{0, 0}}));
    }
}

TEST(RTTileMapSearch, FreeThreeIsTheFirstGroupOfExactlyThreeOnManyDeals) {
    // Three layers of 4 x 4 tiles, each shifted half a tile, dealt with 5 pictures.
    TileMap map;
    map.totalArt = 5;
    for (int l = 0; l < 3; ++l) {
        CellLayer layer(l);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) layer.arrayTile.push_back(*layer.NewTile(l + 2 * r, l + 2 * c));
        map.totalTile += static_cast<int32_t>(layer.arrayTile.size());
        map.AppendLayer(std::move(layer));
    }
    int found = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        RTTileMap board = RTTileMap::CreateFromTileMap(map);
        Util::Seed(seed);
        ASSERT_TRUE(TileDealer::Deal(board, 5));
        std::vector<RTTilePtr> expected;
        for (auto& group : board.SearchUnlockRepeatTiles()) {
            if (group.amount == 3) {
                expected = group.arrayTiles;
                break;
            }
        }
        found += expected.empty() ? 0 : 1;
        EXPECT_EQ(Ids(board.SearchMatchInCurrentMap()), Ids(expected)) << "seed " << seed;
    }
    EXPECT_GT(found, 20) << "the deals should often hold a free three";
    EXPECT_LT(found, 200) << "and sometimes not";
}

TEST(RTTileMapSearch, TrialOfATileWithoutItsLayerUndoesNothingElse) {
    Util::Seed(6);
    // A damaged save: the free x names a layer the board does not carry, so it cannot move.
    // Undoing the trial anyway would send the tray's b back to the board.
    RTTileMap board = MakeBoard({{{0, 0}, {0, 4}}}, {"xy"});
    TileAt(board, 0, 0, 0)->layerIndex = 9;
    FillTray(board, "b");
    auto before = Content(board);
    std::string tray = JsonRecord::ToJsonText(board.baggedTiles);

    EXPECT_TRUE(board.SearchMatchWithOneMove().empty());
    EXPECT_TRUE(board.SearchMatchAcceptTwoMoves().empty());
    EXPECT_EQ(JsonRecord::ToJsonText(board.baggedTiles), tray);
    EXPECT_EQ(Content(board), before);
}

TEST(RTTileMapSearch, OneMoveLookAheadNeedsTwoFreeSlots) {
    // The a that completes the tray's pair lies under a free x. Picking x first is only worth
    // it while the tray has room for x and the a: with one free slot x would fill it.
    struct Case {
        const char* tray;
        Ids_t plan;
    } cases[] = {
        {"aabbc", {{1, 0}, {0, 0}}},
        {"aabbcd", {}},
    };
    for (const auto& c : cases) {
        Util::Seed(7);
        RTTileMap board = MakeBoard({{{0, 0}}, {{0, 0}}}, {"a", "x"});
        FillTray(board, c.tray);
        EXPECT_EQ(Ids(board.SearchMatchAcceptTwoMoves()), c.plan) << c.tray;
        EXPECT_EQ(board.baggedTiles.arrayTiles.size(), std::string(c.tray).size());
    }
}

TEST(RTTileMapSearch, TwoMoveLookAheadAlsoTriesTheTraySinglesFirst) {
    // Tray a. Free: x (top layer) over b3, the a over b2, and b1. Picking x and the a, in
    // either order, frees all three b tiles; no single pick does. The a pairs the tray's
    // single, so it goes first although x is met first among the free tiles.
    auto make = [] {
        RTTileMap board = MakeBoard({{{0, 4}, {0, 8}}, {{0, 0}, {0, 4}}, {{0, 0}}}, {"bb", "ba", "x"});
        FillTray(board, "a");
        return board;
    };
    Util::Seed(8);
    RTTileMap oneMove = make();
    EXPECT_EQ(Ids(oneMove.GetUnlockTiles()), (Ids_t{{2, 0}, {1, 4}, {0, 8}}));
    EXPECT_TRUE(oneMove.SearchMatchWithOneMove().empty());

    RTTileMap board = make();
    auto before = Content(board);
    auto plan = board.SearchMatchAcceptTwoMoves();
    EXPECT_EQ(Ids(plan), (Ids_t{{1, 4}, {2, 0}, {1, 0}, {0, 4}, {0, 8}}));
    EXPECT_EQ(Content(board), before);
    EXPECT_EQ(Letters(board.baggedTiles.arrayTiles), "a");
}

using boardtest::CraftedBoardWithoutAPlan;

TEST(RTTileMapSearch, LookAheadOnACraftedBoardStopsAtItsBoundWithNoPlan) {
    RTTileMap board = CraftedBoardWithoutAPlan(2);
    ASSERT_EQ(board.GetUnlockTiles().size(), 392u);
    const std::string before = board.ToJsonText();
    LogCapture log;
    EXPECT_TRUE(board.SearchMatchAcceptTwoMoves().empty());
    EXPECT_EQ(board.ToJsonText().size(), before.size()) << "every trial move was undone";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("HINT LOOK-AHEAD STOPPED", 0), 0u);
}

// The bound must never cut a real search short: every shipped level, played by its own hints
// from the deal to the end, stays within it at every step.
TEST(RTTileMapSearch, LookAheadBoundIsNeverReachedOnTheShippedLevels) {
    LogCapture log;
    int levels = 0;
    for (const auto& world :
         std::filesystem::directory_iterator(std::string(TESSERA_SOURCE_DIR) + "/resources/data")) {
        if (!world.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(world.path())) {
            if (file.path().stem() == "levels") continue;
            std::string error;
            auto map = TileMap::LoadFile(file.path().string(), &error);
            ASSERT_TRUE(map) << error;
            ++levels;
            Util::Seed(static_cast<uint64_t>(levels));
            RTTileMap board = RTTileMap::CreateFromTileMap(*map);
            ASSERT_TRUE(TileDealer::Deal(board, map->totalArt));
            while (!board.FlatTileMap().empty()) {
                RTTileMap copy = board.Clone();
                std::vector<RTTilePtr> plan = copy.SearchMatchAcceptTwoMoves();
                if (plan.empty()) plan = {board.GetUnlockTiles().front()};
                bool lost = false;
                for (const auto& step : plan) {
                    RTTilePtr live = board.SearchLayerForIndex(step->layerIndex)->TileAtCell(step->cellIndex);
                    RTBaggedPlacement placed = board.PickTile(live);
                    ASSERT_TRUE(placed.accepted);
                    lost = placed.trayFull;
                    if (lost) break;
                }
                if (lost) break;
            }
        }
    }
    EXPECT_GT(levels, 100);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
