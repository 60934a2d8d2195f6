#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/GameLevelDataList.h"
#include "content/GameThemeDataList.h"
#include "tests/content/ContentTestSupport.h"

using RecordJsonTest = ContentTest;

TEST_F(RecordJsonTest, NewRecordIsCompactInFileOrderWithTodaysDates) {
    EXPECT_EQ(GameConfig().ToJson(),
              "{\"totalShuffle\":5,\"totalHint\":5,\"totalUndo\":5,\"totalCoin\":300,\"totalStar\":0,"
              "\"worldID\":-1,\"levelID\":-1,\"timeLoadWorld\":\"20260315\",\"totalChest\":0,"
              "\"soundEnable\":true,\"musicEnable\":true,\"vibraEnable\":true,\"learnTutorial\":false,"
              "\"themeID\":-1,\"unlockThemes\":[],\"daily\":\"20260315\",\"gainedDaily\":false,"
              "\"askTime\":\"20260315000000\"}");
}

TEST_F(RecordJsonTest, ReaderIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
    GameConfig config = GameConfig::FromJson(
        R"({"fromAnOlderBuild":{"x":[1,2]},"totalCoin":1234,"unlockThemes":[2,0],"levelID":7})");
    EXPECT_EQ(config.totalCoin, 1234);
    EXPECT_EQ(config.levelID, 7);
    EXPECT_EQ(config.unlockThemes, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(config.totalHint, 5);
    EXPECT_TRUE(config.soundEnable);
    EXPECT_EQ(config.daily, "20260315");

    // Nested records keep their defaults too, down to the level reward.
    GameLevelDataList levels =
        GameLevelDataList::FromJson(R"({"dataList":[{"levelID":3,"levelReward":{"twoStarCoin":20}}]})");
    ASSERT_EQ(levels.dataList.size(), 1u);
    EXPECT_EQ(levels.dataList[0].levelID, 3);
    EXPECT_EQ(levels.dataList[0].levelReward.twoStarCoin, 20);
    EXPECT_EQ(levels.dataList[0].levelReward.keyCount, 0);
    EXPECT_TRUE(levels.dataList[0].levelReward.arrayBonus.empty());
}

TEST_F(RecordJsonTest, WrongTypesAndNullAreRefused) {
    const std::vector<std::string> broken = {
        R"({"totalCoin":"300"})",
        R"({"totalCoin":null})",
        R"({"soundEnable":1})",
        R"({"unlockThemes":[1,"2"]})",
        R"({"unlockThemes":{}})",
        R"({"daily":20260315})",
        R"([1,2,3])",
        R"("game_config")",
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        try {
            GameConfig::FromJson(text);
            ADD_FAILURE() << "accepted";
        } catch (const nlohmann::json::type_error& e) {
            EXPECT_EQ(e.id, 302);
        }
    }
    // A nested record given as null is as wrong as a wrong-typed field.
    EXPECT_THROW(GameLevelDataList::FromJson(R"({"dataList":[{"levelReward":null}]})"),
                 nlohmann::json::type_error);
    EXPECT_THROW(GameLevelDataList::FromJson(R"({"dataList":[null]})"), nlohmann::json::type_error);
    EXPECT_THROW(GameConfig::FromJson(R"({"totalCoin":)"), nlohmann::json::parse_error);
}

TEST_F(RecordJsonTest, CatalogueRecordsRoundTripInKeyOrder) {
    const std::string level =
        R"({"dataList":[{"levelID":1,"title":"1","isLocked":false,"totalStar":3,"thumbIndex":1,)"
        R"("levelReward":{"oneStarCoin":10,"twoStarCoin":20,"threeStarCoin":30,"bonusCoin":0,)"
        R"("arrayBonus":[{"bonusKind":1,"amount":50},{"bonusKind":2,"amount":1}],"keyCount":3}}]})";
    EXPECT_EQ(GameLevelDataList::FromJson(level).ToJson(), level);

    const std::string themes =
        R"({"gameThemes":[{"itemID":0,"title":"Fruits","errorMessage":"Finish world 1","unlockWorld":1,)"
        R"("thumb":"thumbs/fruits","background":"backgrounds/fruits","tileSet":"tilesets/fruits",)"
        R"("backgroundMusic":"","active":true,"isLocked":false}]})";
    EXPECT_EQ(GameThemeDataList::FromJson(themes).ToJson(), themes);
}

TEST_F(RecordJsonTest, WrittenTextIsAsciiEvenForAccentedTitles) {
    GameThemeDataList themes;
    themes.gameThemes.push_back(GameTheme{});
    themes.gameThemes[0].title = "Caf\xC3\xA9";
    std::string text = themes.ToJson();
    EXPECT_NE(text.find("Caf\\u00e9"), std::string::npos);
    EXPECT_EQ(GameThemeDataList::FromJson(text).gameThemes[0].title, "Caf\xC3\xA9");
}
