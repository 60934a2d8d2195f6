#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "board/BoardSolver.h"
#include "board/TileDealer.h"
#include "core/Util.h"
#include "tests/board/BoardFixtures.h"

using namespace boardtest;

namespace {

// Plays the picks by the game's own rule; the answer is how the board ends.
testing::AssertionResult PicksWin(RTTileMap board, const BoardSolver::Result& result) {
    for (size_t i = 0; i < result.picks.size(); ++i) {
        auto [layerIndex, cellIndex] = result.picks[i];
        const RTLayer* layer = board.SearchLayerForIndex(layerIndex);
        RTTilePtr tile = layer ? layer->TileAtCell(cellIndex) : nullptr;
        if (!tile) return testing::AssertionFailure() << "pick " << i << " is not on the board";
        RTBaggedPlacement placed = board.PickTile(tile);
        if (!placed.accepted) return testing::AssertionFailure() << "pick " << i << " was refused";
        if (placed.trayFull) return testing::AssertionFailure() << "pick " << i << " filled the tray";
    }
    if (!board.FlatTileMap().empty() || !board.IsBaggedEmpty())
        return testing::AssertionFailure() << "tiles left after the last pick";
    return testing::AssertionSuccess();
}

void PutInTray(RTTileMap& board, const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        auto tile = std::make_shared<RTTileData>();
        tile->textureKey = keys[i] - 'a';
        tile->layerIndex = 0;
        tile->cellIndex = 700 + static_cast<int32_t>(i);
        board.baggedTiles.AddTileToBagged(tile);
    }
}

}  // namespace

TEST(BoardSolver, WinningPicksReplayToAnEmptyBoard) {
    // Two layers: the picks must free the lower tiles before their pictures can be cleared.
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}}, {{0, 1}, {4, 0}, {4, 4}}},
                                {"aabccb", "cab"});
    BoardSolver::Result result = BoardSolver::Solve(board);
    ASSERT_EQ(result.outcome, BoardSolver::Outcome::Won);
    EXPECT_EQ(result.picks.size(), 9u);
    EXPECT_TRUE(PicksWin(board.Clone(), result));
    EXPECT_GE(result.statesVisited, 1u);
}

TEST(BoardSolver, DecidesLostBoardsAndGivesUpOnlyAtItsLimit) {
    struct Case {
        const char* name;
        RTTileMap board;
        std::string tray;
    };
    std::vector<Case> cases;
    // A picture that cannot leave in threes.
    cases.push_back({"count not a multiple of three", MakeBoard({{{0, 0}, {0, 2}}}, {"aa"}), ""});
    // Five singles in the tray; the tiles that match them sit under three alike, and the
    // first of those takes the sixth slot with nothing free that could clear.
    cases.push_back(
        {"buried under a three",
         MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}, {2, 0}, {2, 2}, {2, 4}, {2, 6}},
                    {{1, 1}, {1, 5}, {1, 9}}},
                   {"bbccddeeff", "ggg"}),
         "bcdef"});
    cases.push_back({"tray already full", MakeBoard({{{0, 0}, {0, 2}}}, {"ab"}), "aabbccd"});
    for (auto& c : cases) {
        PutInTray(c.board, c.tray);
        BoardSolver::Result result = BoardSolver::Solve(c.board);
        EXPECT_EQ(result.outcome, BoardSolver::Outcome::Lost) << c.name;
        EXPECT_TRUE(result.picks.empty()) << c.name;
    }

    // The same trap proved with room to search, and not claimed lost when the search is cut short.
    RTTileMap trap = std::move(cases[1].board);
    EXPECT_GT(BoardSolver::Solve(trap).statesVisited, 1u);
    EXPECT_EQ(BoardSolver::Solve(trap, 1).outcome, BoardSolver::Outcome::GaveUp);
}

// The work count is what bounds a fair deal: it must repeat exactly, grow with the search, and
// a work limit must cut the search short as GaveUp, never as a verdict.
TEST(BoardSolver, CountsItsWorkTheSameEveryTimeAndStopsAtAWorkLimit) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}}, {{0, 1}, {4, 0}, {4, 4}}},
                                {"aabccb", "cab"});
    const BoardSolver::Result full = BoardSolver::Solve(board);
    ASSERT_EQ(full.outcome, BoardSolver::Outcome::Won);
    EXPECT_GT(full.work, full.statesVisited);
    EXPECT_EQ(BoardSolver::Solve(board).work, full.work);

    for (uint64_t limit : {uint64_t{0}, uint64_t{1}, full.work / 2}) {
        const BoardSolver::Result cut = BoardSolver::Solve(board, BoardSolver::DEFAULT_STATE_LIMIT, limit);
        EXPECT_EQ(cut.outcome, BoardSolver::Outcome::GaveUp) << "limit " << limit;
        EXPECT_TRUE(cut.picks.empty());
        EXPECT_LT(cut.work, full.work);
    }
    EXPECT_EQ(BoardSolver::Solve(board, BoardSolver::DEFAULT_STATE_LIMIT, full.work).outcome,
              BoardSolver::Outcome::Won);
}

TEST(BoardSolver, ATrayInPlayCountsTowardsThrees) {
    RTTileMap board = MakeBoard({{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}}}, {"abbbc"});
    PutInTray(board, "aacc");
    BoardSolver::Result result = BoardSolver::Solve(board);
    ASSERT_EQ(result.outcome, BoardSolver::Outcome::Won);
    EXPECT_TRUE(PicksWin(board.Clone(), result));

    RTTileMap empty;
    EXPECT_EQ(BoardSolver::Solve(empty).outcome, BoardSolver::Outcome::Won);
}

// What the designers rely on: no shipped level deals a board the solver cannot decide, and
// every level can be won on nearly every deal (at least 18 of seeds 1 to 20).
TEST(BoardSolver, EveryShippedDealForSeedsOneToTwentyIsDecidedAndNearlyAllWinnable) {
    const std::filesystem::path root = std::filesystem::path(TESSERA_SOURCE_DIR) / "resources/data";
    int maps = 0;
    for (const auto& world : std::filesystem::directory_iterator(root)) {
        if (!world.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(world.path())) {
            if (file.path().stem() == "levels") continue;
            std::string error;
            auto map = TileMap::LoadFile(file.path().string(), &error);
            ASSERT_TRUE(map) << error;
            ++maps;
            int won = 0;
            for (uint64_t seed = 1; seed <= 20; ++seed) {
                RTTileMap board = RTTileMap::CreateFromTileMap(*map);
                Util::Seed(seed);
                ASSERT_TRUE(TileDealer::Deal(board, map->totalArt));
                BoardSolver::Result result = BoardSolver::Solve(board);
                ASSERT_NE(result.outcome, BoardSolver::Outcome::GaveUp) << file.path() << " seed " << seed;
                if (result.outcome == BoardSolver::Outcome::Won) {
                    ++won;
                    EXPECT_TRUE(PicksWin(std::move(board), result)) << file.path() << " seed " << seed;
                }
            }
            EXPECT_GE(won, 18) << file.path() << " is won on only " << won << " of 20 deals";
        }
    }
    EXPECT_GE(maps, 100);
}
