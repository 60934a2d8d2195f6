/*
 * Feeds the same set of bad JSON texts to every reader in a table and expects each to refuse with
 * a fitting problem and without an exception. Reader wraps the different loading calls in one
 * signature, so the main test can run each reader against each text. The other tests check that
 * nesting right up to the cap is still accepted, and that a bad level map in the resources leaves
 * no saved game behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/RTTileMap.h"
#include "board/TileMap.h"
#include "content/AdConfigs.h"
#include "content/ChestRewardDataList.h"
#include "content/GameConfig.h"
#include "content/GameLevelDataList.h"
#include "content/GameThemeDataList.h"
#include "content/GameWorldDataList.h"
#include "content/TileSetDataList.h"
#include "engine/Log.h"
#include "progress/GameOnProgress.h"
#include "tests/content/ContentTestSupport.h"

namespace {

// Nested(2, "1") gives "[[1]]"; each unit of depth is one array around the inside.
std::string Nested(size_t depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// Each reader the game has for text it did not write itself in this run, answering whether
// it refused and with what problem. None may throw.
struct Reader {
    const char* name;
    std::function<bool(const std::string& text, std::string* error)> refuses;
};

// Fits any type whose FromJsonText takes the text and an error pointer and whose result is false
// when nothing was read, be it an optional or a pointer.
template <typename T>
Reader RecordReader(const char* name) {
    return {name, [](const std::string& text, std::string* error) { return !T::FromJsonText(text, error); }};
}

}  // namespace

using ReadersRefuseTest = ContentTest;

// Fuzzing found numbers like 1e400 escaping as the library's own exception, fractions and
// 33-bit counts read as garbage, and nesting deep enough to overflow the stack later.
TEST_F(ReadersRefuseTest, EveryReaderRefusesHostileTextWithoutThrowing) {
    const std::vector<Reader> readers = {
        RecordReader<TileMap>("level map"),
        {"playable level map", [](const std::string& text,
                                  std::string* error) { return !TileMap::LoadPlayable(text, "map", error); }},
        RecordReader<RTTileMap>("board"),
        RecordReader<GameOnProgress>("game in progress"),
        RecordReader<GameConfig>("player record"),
        RecordReader<GameWorldDataList>("world list"),
        RecordReader<GameLevelDataList>("level list"),
        RecordReader<GameThemeDataList>("themes"),
        RecordReader<ChestRewardDataList>("star chests"),
        RecordReader<TileSetDataList>("tile set"),
        {"ad configuration", [](const std::string& text,
                                std::string* error) { return !AdConfigs::FromResourceText(text, error); }},
    };
    struct Case {
        // A std::string, since one text holds a NUL: its explicit length of 15 covers the 13
        // characters of the object, the NUL and the stray brace. Built from the bare literal it
        // would end at the NUL and be valid JSON.
        std::string text;
        // Looked for as a part of the error, so a reader may add its own words around it.
        const char* problem;
    };
    // The long texts hold the bad number in fields of many records at once, so that each reader
    // meets it in one it reads. 4294967301 is 2^32 + 5 and would pass for a plain 5 if cut to 32
    // bits. 1e400 is beyond what a double can hold and is refused even under a key named unknown.
    // The byte \xff can never occur in UTF-8.
    const std::vector<Case> cases = {
        {R"({"layers":[],"arrayLayers":[],"width":1e400})", "a number is out of range"},
        {R"({"layers":[],"arrayLayers":[],"unknown":[-1e400]})", "a number is out of range"},
        {R"({"layers":[],"arrayLayers":[],"dataList":[{"worldID":2.5,"levelID":2.5}],"width":2.5,"worldID":2.5,)"
         R"("totalCoin":2.5,"gameThemes":[{"itemID":2.5}],"chestRewards":[{"totalStar":2.5}],)"
         R"("tiles":[2.5],"listAdConfig":[{"adKind":2.5}]})",
         "2.5"},
        {R"({"layers":[],"arrayLayers":[],"dataList":[{"worldID":4294967301,"levelID":4294967301}],"width":4294967301,)"
         R"("worldID":4294967301,"totalCoin":4294967301,"gameThemes":[{"itemID":4294967301}],)"
         R"("chestRewards":[{"totalStar":4294967301}],"tiles":[4294967301],)"
         R"("listAdConfig":[{"adKind":4294967301}]})",
         "4294967301"},
        {Nested(20000), "nested deeper than 64 levels"},
        {"{\"layers\":" + Nested(200) + "}", "nested deeper than 64 levels"},
        {"", "malformed JSON"},
        {std::string("{\"layers\":[]}\0{", 15), "malformed JSON"},
        {"{\"title\":\"\xff\"}", "malformed JSON"},
    };
    for (const auto& reader : readers) {
        for (const auto& c : cases) {
            // The deepest text is 40000 brackets long, so the trace shows only its start.
            SCOPED_TRACE(std::string(reader.name) + " of " + c.text.substr(0, 80));
            std::string error;
            // Starting from false makes a reader that throws fail the next check as well.
            bool refused = false;
            EXPECT_NO_THROW(refused = reader.refuses(c.text, &error));
            EXPECT_TRUE(refused);
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
}

TEST_F(ReadersRefuseTest, NestingUpToTheCapStillReads) {
    // Brackets inside strings are text, not nesting.
    std::string deepString = "{\"title\":\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}";
    std::string error;
    EXPECT_TRUE(GameConfig::FromJsonText(deepString, &error)) << error;
    // The enclosing object is a level itself, so MAX_DEPTH - 1 arrays inside it reach the cap
    // exactly, and one more array goes over it.
    std::string atCap = "{\"unknown\":" + Nested(JsonText::MAX_DEPTH - 1) + "}";
    EXPECT_TRUE(GameConfig::FromJsonText(atCap, &error)) << error;
    EXPECT_FALSE(GameConfig::FromJsonText("{\"unknown\":" + Nested(JsonText::MAX_DEPTH) + "}", &error));
}

TEST_F(ReadersRefuseTest, ALevelMapWithAHugeNumberIsNoPreparedGame) {
    WriteResource("data/world_1/1", R"({"layers":[],"width":1e400})");
    std::unique_ptr<GameOnProgress> record;
    EXPECT_NO_THROW(record = GameOnProgress::PrepareFromResource(1, 1));
    EXPECT_EQ(record, nullptr);
    // The log has to name the resource as well as the problem, since the caller gets only a null
    // record.
    EXPECT_TRUE(engine::Log::Contains("data/world_1/1: a number is out of range"));
    // A refused map must not leave a game in progress in the archive, where a later load would
    // look for one.
    EXPECT_FALSE(LocalArchive::Exists("onprogress_1_1"));
}
