/*
 * Checks the rules behind the menu by calling MenuController's static functions and
 * MenuUi::FitText directly, with no scene loaded. Inputs reach the rules through a GameConfig, the
 * settings store or a hand-built level list, and several rules write back, so the tests read the
 * store or the saved record as well as the returned value. The fixture empties the settings before
 * each test, so a missing key stands for a new player. Within a test, later checks build on the
 * state earlier ones left.
 */
#include <vector>

#include "MenuTestSupport.h"
#include "content/Constant.h"
#include "engine/ui/Label.h"
#include "ui_kit/MenuUi.h"

using engine::DateTime;
using engine::Settings;

TEST_F(MenuTest, DailyChestIsOfferedOnlyMoreThanASecondAfterTheLastOffer) {
    const DateTime now(2026, 3, 15, 10, 0, 0);
    struct Case {
        bool gained;
        const char* askTime;
        bool offered;
    };
    // The last row is the only one where the time alone would allow an offer and the answer is
    // still no: its askTime lies more than a day back, so the refusal comes from gainedDaily.
    const Case cases[] = {
        {false, "20260315000000", true},   // the day's midnight, set by the daily reset
        {false, "20260315095958", true},   // two seconds back
        {false, "20260315095959", false},  // exactly one second back is not more than one
        {false, "20260315100005", false},  // in the future: the clock went back
        {false, "2026031510", false},      // does not parse
        {false, "20261345000000", false},  // not a date
        {true, "20260314000000", false},   // collected today
    };
    for (const Case& c : cases) {
        GameConfig config;
        config.gainedDaily = c.gained;
        config.askTime = c.askTime;
        EXPECT_EQ(MenuController::ShouldOfferDailyChest(config, now), c.offered) << c.askTime;
    }
}

TEST_F(MenuTest, RateRequestFollowsTheFinishedGameThresholds) {
    // A fresh install resets every counter and asks nothing on that visit.
    Settings::SetInt(Constant::PREF_TOTAL_GAMES, 50);
    // The version key is absent here, so this call stores VersionCode and zeroes the counters. The
    // 50 games set above would otherwise have been enough to ask at once.
    EXPECT_FALSE(MenuController::CheckRateUs());
    EXPECT_EQ(Settings::GetInt(Constant::PREF_VERSION, -1), Constant::VersionCode);
    EXPECT_EQ(Settings::GetInt(Constant::PREF_TOTAL_GAMES, -1), 0);

    struct Step {
        int games;
        bool shown;
        int index;
        int asks;
    };
    // The rows share one stored state, so their order matters. 4 games pass the first threshold
    // and move the index to 1; 8 move it to 2, and asking again at 8 gives nothing. At 30 the
    // index jumps from 2 to 4 over two thresholds, yet the ask count rises only by one, to 3.
    const Step steps[] = {
        {3, false, 0, 0}, {4, true, 1, 1}, {8, true, 2, 2}, {8, false, 2, 2}, {30, true, 4, 3}};
    for (const Step& s : steps) {
        Settings::SetInt(Constant::PREF_TOTAL_GAMES, s.games);
        EXPECT_EQ(MenuController::CheckRateUs(), s.shown) << s.games;
        EXPECT_EQ(Settings::GetInt(Constant::PREF_TOTAL_INDEX, -1), s.index) << s.games;
        EXPECT_EQ(Settings::GetInt(Constant::PREF_ASK, -1), s.asks) << s.games;
    }

    // Past the last threshold: asked one last time, then never again.
    Settings::SetInt(Constant::PREF_TOTAL_INDEX, 15);
    Settings::SetInt(Constant::PREF_TOTAL_GAMES, 142);
    EXPECT_TRUE(MenuController::CheckRateUs());
    EXPECT_EQ(Settings::GetInt(Constant::PREF_ACCEPT, 0), 1);
    Settings::SetInt(Constant::PREF_TOTAL_GAMES, 500);
    EXPECT_FALSE(MenuController::CheckRateUs());
}

TEST_F(MenuTest, NamesAreTrimmedAndBlankOnesRefused) {
    EXPECT_FALSE(MenuController::CleanUserName(""));
    EXPECT_FALSE(MenuController::CleanUserName(" \t\r\n "));
    EXPECT_EQ(MenuController::CleanUserName("  Ada Lovelace \t"), "Ada Lovelace");
    EXPECT_EQ(MenuController::StoredUserName(), "Joker");

    // Any bytes survive the settings store as they were typed.
    const std::string odd = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80 \"quoted\" \\ end";
    // Quotes and a backslash are included because a text format has to escape them. Save followed
    // by Load makes the name come back from what was written.
    Settings::SetString(Constant::PREF_USER_NAME, odd);
    ASSERT_TRUE(Settings::Save());
    Settings::Load();
    EXPECT_EQ(MenuController::StoredUserName(), odd);
}

TEST_F(MenuTest, AvatarIndexOutsideTheListShowsTheFirstAvatar) {
    // With 8 avatars the valid indexes are 0 to 7, so 99 and -2 both give 0 and 7 is kept.
    Settings::SetInt(Constant::PREF_AVATAR_INDEX, 99);
    EXPECT_EQ(MenuController::StoredAvatarIndex(8), 0);
    Settings::SetInt(Constant::PREF_AVATAR_INDEX, -2);
    EXPECT_EQ(MenuController::StoredAvatarIndex(8), 0);
    Settings::SetInt(Constant::PREF_AVATAR_INDEX, 7);
    EXPECT_EQ(MenuController::StoredAvatarIndex(8), 7);
}

TEST_F(MenuTest, LongNamesAreCutAtWholeCharactersToFitThePlate) {
    engine::Node holder("holder");
    auto* label = holder.AddComponent<engine::Label>();
    // Font and size are set before FitText runs, since the width it measures depends on both.
    label->font = MenuUi::TEXT_FONT;
    label->fontSize = 46;
    const float maxWidth = 420;

    EXPECT_EQ(MenuUi::FitText(label, "Joker", maxWidth), "Joker");
    std::string mixed;
    // Each round adds characters of one, two, four and two bytes, nine bytes in all, so a cut made
    // at an arbitrary byte would often split one.
    for (int i = 0; i < 100; ++i) mixed += "a\xD7\xA9\xF0\x9F\x98\x80\xC3\xA9";  // 500 characters
    for (const std::string& name : {std::string(500, 'W'), mixed}) {
        const std::string shown = MenuUi::FitText(label, name, maxWidth);
        EXPECT_LE(label->PreferredSize(shown).x, maxWidth);
        // This has to stop the test: with fewer than three bytes the subtraction below would wrap
        // round and substr would throw.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        // The cut never lands inside a character: what precedes the ellipsis starts the original.
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
        if (kept.size() < name.size()) {
            // UTF-8 continuation bytes have 10 as their top bits: 0xA9 & 0xC0 is 0x80, while the
            // lead byte 0xD7 gives 0xC0. The first byte dropped must therefore begin a character.
            EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80);
        }
    }
}

TEST_F(MenuTest, ChapterLineFallsBackToTheFirstOpenLevelAndUnlocksOneWhenNoneIs) {
    LoadLikeStartUp();
    GameWorld world;
    world.worldID = 1;
    world.title = "Orchard";
    GameLevelDataList levels;
    for (int id : {1, 2, 3}) {
        GameLevel level;
        level.levelID = id;
        level.title = "Level " + std::to_string(id);
        // Only level 2 starts open, so the fallback to an open level can be told from a fallback
        // to the first one.
        level.isLocked = id != 2;
        levels.dataList.push_back(level);
    }
    GameConfig& config = playerProgress.Config();

    // With -1 the first level is taken although it is locked, and the choice is saved at once.
    config.levelID = -1;
    EXPECT_EQ(MenuController::ChapterText(playerProgress, world, &levels), "Orchard - Level 1");
    EXPECT_EQ(RecordOnDisk().levelID, 1);

    // A level that is in the list is shown even while locked; only an unknown id such as 42 falls
    // back to the open one.
    config.levelID = 3;
    EXPECT_EQ(MenuController::ChapterText(playerProgress, world, &levels), "Orchard - Level 3");
    config.levelID = 42;
    EXPECT_EQ(MenuController::ChapterText(playerProgress, world, &levels), "Orchard - Level 2");

    // Now all three are locked, so the rule opens the first, both in the list passed in and in the
    // world's saved copy.
    levels.dataList[1].isLocked = true;
    EXPECT_EQ(MenuController::ChapterText(playerProgress, world, &levels), "Orchard - Level 1");
    EXPECT_FALSE(levels.dataList[0].isLocked);
    auto saved = world.LoadLocal(playerProgress);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->dataList[0].isLocked);

    EXPECT_EQ(MenuController::ChapterText(playerProgress, world, nullptr), "Orchard");
    GameLevelDataList empty;
    EXPECT_EQ(MenuController::ChapterText(playerProgress, world, &empty), "Orchard");
}
