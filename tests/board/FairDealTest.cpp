#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/BoardSolver.h"
#include "board/FairDeal.h"
#include "board/RTBoardInPlay.h"
#include "board/RTTileShuffle.h"
#include "board/TileDealer.h"
#include "core/Util.h"
#include "tests/board/BoardFixtures.h"

using namespace boardtest;

namespace {

// One stack of tiles, each right on top of the one below, so only the top is free: about half
// the deals of four pictures bury them in an order that fills the tray.
TileMap Stack(int height, int totalArt) {
    TileMap map;
    map.totalArt = totalArt;
    for (int level = 0; level < height; ++level) {
        CellLayer layer(level);
        layer.arrayTile.push_back(*layer.NewTile(0, 0));
        map.totalTile += 1;
        map.AppendLayer(std::move(layer));
    }
    return map;
}

// Board pictures bottom first, then the tray's.
std::string Keys(const RTTileMap& board) {
    return Letters(board.FlatTileMap()) + "|" + Letters(board.baggedTiles.arrayTiles);
}

void SetKeys(RTTileMap& board, const std::string& keys) {
    auto flat = board.FlatTileMap();
    for (size_t i = 0; i < flat.size(); ++i) flat[i]->textureKey = keys.at(i) - 'a';
}

BoardSolver::Outcome Verdict(const RTTileMap& board) { return BoardSolver::Solve(board).outcome; }

}  // namespace

// Every fair deal is winnable; where the plain deal of the seed already was, the fair deal is
// that very deal, and the same seed always gives the same fair deal.
TEST(FairDeal, RedrawsOnlyLostDealsAndRepeatsForTheSameSeed) {
    const TileMap map = Stack(12, 4);
    int redrawn = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RTTileMap plain = RTTileMap::CreateFromTileMap(map);
        Util::Seed(seed);
        ASSERT_TRUE(TileDealer::Deal(plain, 4));

        RTTileMap fair = RTTileMap::CreateFromTileMap(map);
        Util::Seed(seed);
        FairDeal::Result result;
        ASSERT_TRUE(FairDeal::Deal(fair, 4, &result));
        EXPECT_TRUE(result.proven);
        EXPECT_EQ(Verdict(fair), BoardSolver::Outcome::Won);
        EXPECT_GT(result.work, 0u);
        EXPECT_LE(result.work, FairDeal::WORK_BUDGET);
        if (Verdict(plain) == BoardSolver::Outcome::Won) {
            EXPECT_EQ(result.draws, 1);
            EXPECT_EQ(Keys(fair), Keys(plain));
        } else {
            EXPECT_GT(result.draws, 1);
            ++redrawn;
        }

        RTTileMap again = RTTileMap::CreateFromTileMap(map);
        Util::Seed(seed);
        ASSERT_TRUE(FairDeal::Deal(again, 4));
        EXPECT_EQ(Keys(again), Keys(fair));
    }
    EXPECT_GT(redrawn, 5) << "the stack must lose often enough to show the redraws";
}

TEST(FairDeal, RefusesWhatThePlainDealRefuses) {
    // Two pictures from a set of one.
    RTTileMap board = RTTileMap::CreateFromTileMap(Stack(6, 2));
    const std::string undealt = Keys(board);
    LogCapture log;
    EXPECT_FALSE(FairDeal::Deal(board, 1));
    EXPECT_EQ(Keys(board), undealt);
    EXPECT_EQ(log.lines.size(), 1u);
}

// When no draw is shown winnable in time, the first draw stays, and one line says so however
// many settles ran out on the same budget.
TEST(FairDeal, KeepsTheFirstDrawWhenTheBudgetRunsOut) {
    struct Case {
        const char* name;
        // Stack pictures bottom first; the first draw.
        std::string first;
        FairDeal::Budget budget;
        int wantDraws;
    };
    // Bottom first, so picks come abcd abcd abcd from the top: the tray fills at its 7th tile.
    const std::string lost = "dcbadcbadcba";
    const std::vector<Case> cases = {
        // A count that is not a multiple of three is refused before any search: every draw is
        // looked at and the redraw limit ends it.
        {"redraw limit", "aaaaaaaaaaab", FairDeal::Budget{}, FairDeal::MAX_REDRAWS + 1},
        // The budget runs out on the first draw: no redraw is tried.
        {"work limit", lost, FairDeal::Budget{60, FairDeal::DRAW_WORK, FairDeal::MAX_REDRAWS, false}, 1},
        {"no work left", lost, FairDeal::Budget{0, FairDeal::DRAW_WORK, FairDeal::MAX_REDRAWS, false}, 1},
        {"no redraw left", lost, FairDeal::Budget{FairDeal::WORK_BUDGET, FairDeal::DRAW_WORK, 0, false}, 1},
        // A draw given up at its share is drawn again, like a lost one.
        {"draw share", lost, FairDeal::Budget{FairDeal::WORK_BUDGET, 60, 2, false}, 3},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        RTTileMap board = RTTileMap::CreateFromTileMap(Stack(12, 4));
        SetKeys(board, c.first);
        ASSERT_NE(Verdict(board), BoardSolver::Outcome::Won);
        int redraws = 0;
        // Every redraw is lost too.
        auto redraw = [&] {
            ++redraws;
            SetKeys(board, redraws % 2 ? "aaaaaaaaaabb" : "aaaaaaaaaaab");
        };
        LogCapture log;
        FairDeal::Result result = FairDeal::Settle(board, redraw, c.budget, "TEST DEAL");
        EXPECT_FALSE(result.proven);
        EXPECT_EQ(result.draws, c.wantDraws);
        EXPECT_EQ(redraws, c.wantDraws - 1);
        EXPECT_EQ(Keys(board), c.first + "|");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("TEST DEAL"), std::string::npos) << log.lines[0];

        FairDeal::Settle(board, redraw, c.budget, "TEST DEAL");
        EXPECT_EQ(log.lines.size(), 1u) << "one line per budget";
    }
}

// The shuffle booster on the stack: a plain shuffle leaves some boards lost, a fair one leaves
// every board winnable, with the tray and every tile's place as they were.
TEST(FairShuffle, LeavesEveryBoardWinnableWhereAPlainOneMayNot) {
    struct Case {
        const char* name;
        // Tiles picked from the top into the tray before the shuffle.
        int picks;
    };
    for (Case c : {Case{"empty tray", 0}, Case{"one in the tray", 1}, Case{"two in the tray", 2}}) {
        int plainLost = 0;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            for (bool fair : {false, true}) {
                RTTileMap board = RTTileMap::CreateFromTileMap(Stack(12, 4));
                Util::Seed(seed);
                ASSERT_TRUE(TileDealer::Deal(board, 4));
                RTBoardInPlay play(board);
                for (int p = 0; p < c.picks; ++p) ASSERT_TRUE(play.PickTile(play.arrayUnlockedTiles.at(0)));
                const std::string tray = Letters(board.baggedTiles.arrayTiles);
                const size_t tiles = board.FlatTileMap().size();
                Util::Seed(seed * 7);
                RTTileShuffle(play, fair).Run();
                EXPECT_EQ(Letters(board.baggedTiles.arrayTiles), tray);
                EXPECT_EQ(board.FlatTileMap().size(), tiles);
                const bool won = Verdict(board) == BoardSolver::Outcome::Won;
                if (fair) {
                    EXPECT_TRUE(won);
                } else {
                    plainLost += won ? 0 : 1;
                }
            }
        }
        EXPECT_GT(plainLost, 0) << c.name << ": the plain shuffle must lose somewhere to show the rule";
    }
}

namespace {

constexpr int SHARDS = 5;

// The shipped worlds' folders whose position in name order falls to this shard. The test names
// stay the same whatever worlds ship, so ctest never misses a world added after its last scan.
std::vector<std::filesystem::path> ShippedWorlds(int shard) {
    std::vector<std::filesystem::path> worlds;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TESSERA_SOURCE_DIR) + "/resources/data")) {
        if (entry.is_directory()) worlds.push_back(entry.path());
    }
    std::sort(worlds.begin(), worlds.end());
    std::vector<std::filesystem::path> mine;
    for (size_t i = static_cast<size_t>(shard); i < worlds.size(); i += SHARDS) mine.push_back(worlds[i]);
    return mine;
}

class FairDealShipped : public testing::TestWithParam<int> {};

}  // namespace

// The worlds in a few shards, so ctest runs them side by side. The fair deal's own proof is the
// verdict: each one is a winning line the solver found.
TEST_P(FairDealShipped, EveryLevelDealsWinnableForSeedsOneToFifty) {
    int levels = 0;
    const std::vector<std::filesystem::path> worlds = ShippedWorlds(GetParam());
    std::vector<std::filesystem::path> files;
    for (const auto& world : worlds) {
        for (const auto& file : std::filesystem::directory_iterator(world)) files.push_back(file.path());
    }
    for (const std::filesystem::path& path : files) {
        if (path.stem() == "levels" || path.extension() != ".json") continue;
        std::string error;
        auto map = TileMap::LoadFile(path.string(), &error);
        ASSERT_TRUE(map) << error;
        ++levels;
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            RTTileMap board = RTTileMap::CreateFromTileMap(*map);
            Util::Seed(seed);
            FairDeal::Result result;
            ASSERT_TRUE(FairDeal::Deal(board, map->totalArt, &result)) << path;
            EXPECT_TRUE(result.proven) << path.filename() << " seed " << seed << ": " << result.draws
                                       << " draws, " << result.work << " units";
        }
    }
    EXPECT_GT(levels, 0);
}

INSTANTIATE_TEST_SUITE_P(Worlds, FairDealShipped, testing::Range(0, SHARDS));
