/*
 * Pins the JSON text that the content records read and write, down to key order and the wording of
 * refusals. Text goes in through ReadRecord where it should be accepted, or through FromJsonText
 * where it may be refused, and comes back out through ToJsonText. The checks run from defaults and
 * missing keys, through type and range errors, to round trips of complete records. Because the
 * expected strings are exact, a renamed key, a moved field or a reworded message shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ChestRewardDataList.h"
#include "content/GameConfig.h"
#include "content/GameLevelDataList.h"
#include "content/GameThemeDataList.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ReadRecord.h"

using testsupport::ReadRecord;

using RecordJsonTest = ContentTest;

// The dates are literal text, so the test needs a clock that reads 15 March 2026. A key that is
// added, moved or renamed changes the string, and so does a new default.
TEST_F(RecordJsonTest, NewRecordIsCompactInFileOrderWithTodaysDates) {
    EXPECT_EQ(GameConfig().ToJsonText(),
              "{\"totalShuffle\":5,\"totalHint\":5,\"totalUndo\":5,\"totalCoin\":300,\"totalStar\":0,"
              "\"worldID\":-1,\"levelID\":-1,\"timeLoadWorld\":\"20260315\",\"totalChest\":0,"
              "\"soundEnable\":true,\"musicEnable\":true,\"vibraEnable\":true,\"learnTutorial\":false,"
              "\"themeID\":-1,\"unlockThemes\":[],\"daily\":\"20260315\",\"gainedDaily\":false,"
              "\"askTime\":\"20260315000000\",\"paidDays\":[],\"worldStars\":[]}");
}

TEST_F(RecordJsonTest, ReaderIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
    // The unknown key holds a nested object, so the reader has to skip a whole value and still
    // find the keys after it. Here levelID comes last, though the writer puts it before
    // unlockThemes: input order is free.
    GameConfig config = ReadRecord<GameConfig>(
        R"({"fromAnOlderBuild":{"x":[1,2]},"totalCoin":1234,"unlockThemes":[2,0],"levelID":7})");
    EXPECT_EQ(config.totalCoin, 1234);
    EXPECT_EQ(config.levelID, 7);
    // List order is kept as read: 2 stays before 0.
    EXPECT_EQ(config.unlockThemes, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(config.totalHint, 5);
    EXPECT_TRUE(config.soundEnable);
    EXPECT_EQ(config.daily, "20260315");

    // Nested records keep their defaults too, down to the level reward.
    GameLevelDataList levels =
        ReadRecord<GameLevelDataList>(R"({"dataList":[{"levelID":3,"levelReward":{"twoStarCoin":20}}]})");
    // Stops the test here if the list is empty, since the next lines index its first entry.
    ASSERT_EQ(levels.dataList.size(), 1u);
    EXPECT_EQ(levels.dataList[0].levelID, 3);
    EXPECT_EQ(levels.dataList[0].levelReward.twoStarCoin, 20);
    EXPECT_EQ(levels.dataList[0].levelReward.keyCount, 0);
    EXPECT_TRUE(levels.dataList[0].levelReward.arrayBonus.empty());
}

TEST_F(RecordJsonTest, BadValuesAreRefusedWithTheirPath) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Two of the integers would look harmless if cut to 32 bits: 4294967301 is 2^32 + 5 and would
    // turn into 5, and -2147483649 would wrap to 2147483647. 1e10 is whole, yet its floating-point
    // form is refused. 1e400 does not fit a double, and that error carries no key path; it is
    // raised even under the unknown key x, so skipping a key does not excuse its value.
    const Case cases[] = {
        {R"({"totalCoin":"300"})", "totalCoin: expected an integer, found string"},
        {R"({"totalCoin":null})", "totalCoin: expected an integer, found null"},
        {R"({"soundEnable":1})", "soundEnable: expected true or false, found 1"},
        {R"({"unlockThemes":[1,"2"]})", "unlockThemes[1]: expected an integer, found string"},
        {R"({"unlockThemes":{}})", "unlockThemes: expected an array, found object"},
        {R"({"daily":20260315})", "daily: expected a string, found 20260315"},
        {R"([1,2,3])", "expected an object, found array"},
        {R"("game_config")", "expected an object, found string"},
        {R"({"totalCoin":)", "malformed JSON at byte"},
        // A fraction or a number past 32 bits is not a count the game could have written.
        {R"({"totalHint":2.9})", "totalHint: expected an integer, found 2.9"},
        {R"({"totalCoin":1e10})", "totalCoin: expected an integer, found 10000000000.0"},
        {R"({"totalUndo":4294967301})", "totalUndo: integer out of range: 4294967301"},
        {R"({"totalStar":-2147483649})", "totalStar: integer out of range: -2147483649"},
        {R"({"totalCoin":1e400})", "a number is out of range"},
        {R"({"x":[-1e400]})", "a number is out of range"},
        {R"({"totalStar":-1})", "totalStar: expected 0 or more, found -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(GameConfig::FromJsonText(c.text, &error));
        // rfind with position 0 can match only at the start, so problem is a prefix. That lets the
        // malformed row leave out the byte offset that follows.
        EXPECT_EQ(error.rfind(c.problem, 0), 0u) << error;
    }
    // The limits themselves are counts like any other.
    GameConfig edge = ReadRecord<GameConfig>(R"({"totalCoin":-2147483648,"totalStar":2147483647})");
    // totalCoin may go down to the lowest 32-bit value while totalStar is refused at -1 above, so
    // the lower limit belongs to the field and not to the integer type.
    EXPECT_EQ(edge.totalCoin, -2147483648);
    EXPECT_EQ(edge.totalStar, 2147483647);

    // Nested records name their place in the list.
    std::string error;
    // The empty first entry is valid and still counts, so the bad one is index 1. The error string
    // is reused by the checks below, which compare it whole: a refusal must replace the old text,
    // not add to it.
    EXPECT_FALSE(GameLevelDataList::FromJsonText(R"({"dataList":[{},{"levelReward":null}]})", &error));
    EXPECT_EQ(error, "dataList[1].levelReward: expected an object, found null");
    EXPECT_FALSE(GameLevelDataList::FromJsonText(
        R"({"dataList":[{"levelReward":{"arrayBonus":[{"amount":0.5}]}}]})", &error));
    EXPECT_EQ(error, "dataList[0].levelReward.arrayBonus[0].amount: expected an integer, found 0.5");
    // The same key has different limits by record: a level's totalStar ends at 3, while a chest
    // reward's has only a lower bound.
    EXPECT_FALSE(GameLevelDataList::FromJsonText(R"({"dataList":[{},{"totalStar":-3}]})", &error));
    EXPECT_EQ(error, "dataList[1].totalStar: expected 0 to 3, found -3");
    EXPECT_FALSE(ChestRewardDataList::FromJsonText(R"({"chestRewards":[{"totalStar":-5}]})", &error));
    EXPECT_EQ(error, "chestRewards[0].totalStar: expected 0 or more, found -5");
}

// Rewards and key counts past any level's are damage: every key is an icon made on screen and
// every coin lands in the balance, so a list asking for millions is refused whole.
TEST_F(RecordJsonTest, RewardsBeyondSaneBoundsRefuseTheLevelList) {
    struct Case {
        std::string reward;  // the first level's levelReward
        // Null means that the reward is within bounds and the list must be accepted.
        const char* problem;
    };
    // Ends in a comma so that another entry can follow. The accepted row uses it twice before its
    // last entry, which makes three bonuses.
    const std::string nine = R"({"bonusKind":1,"amount":5},)";
    std::string thirteen;
    // No comma goes before the first entry. Thirteen is one more than the list may hold.
    for (int i = 0; i < 13; ++i) thirteen += (i ? "," : "") + std::string(R"({"bonusKind":2,"amount":1})");
    // The last row sits exactly on the limits, with 12 keys, 100000 coins and an amount of 100000,
    // which shows that the upper bounds are inclusive.
    const Case cases[] = {
        {R"({"keyCount":30000000})", "dataList[0].levelReward.keyCount: expected 0 to 12, found 30000000"},
        {R"({"keyCount":-1})", "dataList[0].levelReward.keyCount: expected 0 to 12, found -1"},
        {R"({"threeStarCoin":2147483647})",
         "dataList[0].levelReward.threeStarCoin: expected 0 to 100000, found 2147483647"},
        {R"({"oneStarCoin":-50})", "dataList[0].levelReward.oneStarCoin: expected 0 to 100000, found -50"},
        {R"({"arrayBonus":[{"bonusKind":1,"amount":2000000}]})",
         "dataList[0].levelReward.arrayBonus[0].amount: expected 0 to 100000, found 2000000"},
        {R"({"arrayBonus":[)" + thirteen + "]}",
         "dataList[0].levelReward.arrayBonus: expected 0 to 12, found 13"},
        {R"({"keyCount":12,"threeStarCoin":100000,"arrayBonus":[)" + nine + nine +
             R"({"bonusKind":1,"amount":100000}]})",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        std::string error;
        const std::string text = R"({"dataList":[{"levelID":1,"levelReward":)" + c.reward + "}]}";
        // One check serves both outcomes: a value must come back exactly when the row names no
        // problem.
        EXPECT_EQ(GameLevelDataList::FromJsonText(text, &error).has_value(), c.problem == nullptr) << error;
        if (c.problem) {
            EXPECT_EQ(error, c.problem);
        }
    }
    std::string error;
    EXPECT_FALSE(GameLevelDataList::FromJsonText(R"({"dataList":[{"totalStar":4}]})", &error));
    EXPECT_EQ(error, "dataList[0].totalStar: expected 0 to 3, found 4");
}

TEST_F(RecordJsonTest, CatalogueRecordsRoundTripInKeyOrder) {
    // The text must name the record's keys in the order the writer uses, or the comparison fails
    // although the reading was right. Zero and false values such as bonusCoin and isLocked are
    // spelled out because the writer does not leave them out.
    const std::string level =
        R"({"dataList":[{"levelID":1,"title":"1","isLocked":false,"totalStar":3,"thumbIndex":1,)"
        R"("levelReward":{"oneStarCoin":10,"twoStarCoin":20,"threeStarCoin":30,"bonusCoin":0,)"
        R"("arrayBonus":[{"bonusKind":1,"amount":50},{"bonusKind":2,"amount":1}],"keyCount":3}}]})";
    EXPECT_EQ(ReadRecord<GameLevelDataList>(level).ToJsonText(), level);

    const std::string themes =
        R"({"gameThemes":[{"itemID":0,"title":"Fruits","errorMessage":"Finish world 1","unlockWorld":1,)"
        R"("thumb":"thumbs/fruits","background":"backgrounds/fruits","tileSet":"tilesets/fruits",)"
        R"("backgroundMusic":"","active":true,"isLocked":false}]})";
    EXPECT_EQ(ReadRecord<GameThemeDataList>(themes).ToJsonText(), themes);
}

TEST_F(RecordJsonTest, WrittenTextIsAsciiEvenForAccentedTitles) {
    GameThemeDataList themes;
    themes.gameThemes.push_back(GameTheme{});
    // These two bytes are the UTF-8 form of U+00E9, the accented e.
    themes.gameThemes[0].title = "Caf\xC3\xA9";
    std::string text = themes.ToJsonText();
    // The doubled backslash makes this look for the six characters of the JSON escape, not for the
    // letter itself.
    EXPECT_NE(text.find("Caf\\u00e9"), std::string::npos);
    // Reading turns the escape back into the same two bytes, so the title survives the trip.
    EXPECT_EQ(ReadRecord<GameThemeDataList>(text).gameThemes[0].title, "Caf\xC3\xA9");
}
