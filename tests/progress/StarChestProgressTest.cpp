#include <gtest/gtest.h>

#include "content/ChestRewardDataList.h"
#include "content/GameConfig.h"
#include "progress/StarChestProgress.h"

namespace {

ChestRewardDataList Table(std::initializer_list<int32_t> thresholds) {
    ChestRewardDataList table;
    for (int32_t stars : thresholds) {
        ChestReward chest;
        chest.totalStar = stars;
        table.chestRewards.push_back(chest);
    }
    return table;
}

}  // namespace

// What the star chest's bar and labels say: stars since the chest before, out of the stars
// between the two, full by the same rule that lets the chest open.
TEST(StarChestProgress, CountsFromThePreviousChestAndIsFullWhenTheThresholdIsReached) {
    const ChestRewardDataList table = Table({4, 8, 8, 17});
    const struct {
        int32_t chestsOpened, stars;
        const char* text;
        bool full, allOpened;
    } cases[] = {
        {0, 0, "0 / 4", false, false},
        {0, 3, "3 / 4", false, false},
        {0, 4, "4 / 4", true, false},
        {0, 9, "4 / 4", true, false},
        {1, 5, "1 / 4", false, false},
        {1, 2, "0 / 4", false, false},
        // A table whose thresholds do not rise asks for nothing more.
        {2, 8, "0 / 0", true, false},
        {3, 12, "4 / 9", false, false},
        {4, 30, "0 / 0", false, true},
        {-1, 3, "0 / 0", false, true},
    };
    for (const auto& c : cases) {
        GameConfig config;
        config.totalChest = c.chestsOpened;
        config.totalStar = c.stars;
        const StarChestProgress p = StarChestProgress::Of(config, &table);
        EXPECT_EQ(p.Text(), c.text) << c.chestsOpened << " " << c.stars;
        EXPECT_EQ(p.full, c.full) << c.chestsOpened << " " << c.stars;
        EXPECT_EQ(p.allOpened, c.allOpened) << c.chestsOpened << " " << c.stars;
    }
    EXPECT_TRUE(StarChestProgress::Of(GameConfig{}, nullptr).allOpened);
}
