#include <gtest/gtest.h>

#include <string>

#include "board/BoardSolver.h"
#include "content/Constant.h"
#include "core/Util.h"
#include "engine/Settings.h"
#include "tests/board/CraftedBoards.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace {

// The fixture's first level replaced by one stack of twelve tiles of four pictures, each tile
// right on top of the one below: about half of its plain deals fill the tray whatever the
// player does, so the switch shows in the deals.
class FairDealsTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        const TileMap map = boardtest::TowerOfTwelve();
        WriteResource("data/world_1/1", map.ToJsonText());
    }

    // The level as the game deals it from this seed with the switch so.
    std::string OpenWithSeed(uint64_t seed, bool fair) {
        engine::Settings::SetInt(Constant::PREF_FAIR_DEALS, fair ? 1 : 0);
        EXPECT_EQ(playerProgress.FairDealsEnabled(), fair);
        Util::Seed(seed);
        Open();
        return Keys();
    }

    std::string Keys() const {
        std::string s;
        for (const auto& tile : Board().FlatTileMap()) s += static_cast<char>('a' + tile->textureKey);
        return s + "|" + std::to_string(TrayCount());
    }

    bool Winnable() const { return BoardSolver::Solve(Board()).outcome == BoardSolver::Outcome::Won; }
};

}  // namespace

TEST_F(FairDealsTest, TheSwitchIsOnUntilThePlayerTurnsItOff) {
    EXPECT_TRUE(playerProgress.FairDealsEnabled());
    playerProgress.SwitchFairDealsStatus();
    EXPECT_FALSE(playerProgress.FairDealsEnabled());
    engine::Settings::Load();
    EXPECT_FALSE(playerProgress.FairDealsEnabled()) << "the switch is saved at once";
    playerProgress.SwitchFairDealsStatus();
    EXPECT_TRUE(playerProgress.FairDealsEnabled());
}

// Off, a seed deals its plain deal, lost or not; on, the same seed deals a winnable board, the
// plain one itself wherever that was winnable, and the same one every time.
TEST_F(FairDealsTest, OffDealsThePlainDealAndOnAWinnableOneForTheSameSeed) {
    int plainLost = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string plain = OpenWithSeed(seed, false);
        const bool plainWinnable = Winnable();
        plainLost += plainWinnable ? 0 : 1;
        const std::string fair = OpenWithSeed(seed, true);
        EXPECT_TRUE(Winnable());
        if (plainWinnable) {
            EXPECT_EQ(fair, plain);
        }
        EXPECT_EQ(OpenWithSeed(seed, true), fair);
        EXPECT_EQ(OpenWithSeed(seed, false), plain);
    }
    EXPECT_GT(plainLost, 0) << "the stack must lose some plain deals to show the switch";
}

// The shuffle booster follows the switch too: on, every shuffled board can still be won; off,
// a shuffle may lose a board that could be won.
TEST_F(FairDealsTest, TheShuffleBoosterKeepsTheBoardWinnableWhenOn) {
    int plainLost = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        for (bool fair : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (fair ? " on" : " off"));
            // Both start from the fair deal of the seed, so only the shuffle differs.
            OpenWithSeed(seed, true);
            engine::Settings::SetInt(Constant::PREF_FAIR_DEALS, fair ? 1 : 0);
            ASSERT_TRUE(Winnable());
            playerProgress.Config().totalShuffle = 5;
            Press("ButtonShuffle");
            for (int i = 0; i < 300 && !Controller()->IsPlaying(); ++i) Step();
            StepSeconds(0.5);
            ASSERT_TRUE(Controller()->IsPlaying());
            EXPECT_EQ(playerProgress.Config().totalShuffle, 4) << "the shuffle ran";
            EXPECT_EQ(Board().FlatTileMap().size(), 12u);
            if (fair) {
                EXPECT_TRUE(Winnable());
            } else {
                plainLost += Winnable() ? 0 : 1;
            }
        }
    }
    EXPECT_GT(plainLost, 0) << "some plain shuffles of the stack must lose to show the switch";
}
