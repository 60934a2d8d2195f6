/*
 * Checks how the saved game of one level is written, read back and refused. Two helpers supply the
 * material: a nine-tile map, and a board dealt from it with two tiles already picked. The tests
 * then go through files in the data folder, either saving a record and loading it again, or
 * writing an archive by hand with chosen JSON to see what the load makes of it. A load gives a
 * whole record or null, and for a bad file the log is checked as well. A record counts as in play
 * through two things that the tests set separately: a board and a match count above zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/TileDealer.h"
#include "content/Constant.h"
#include "content/ZipUtil.h"
#include "core/Util.h"
#include "progress/GameOnProgress.h"
#include "tests/content/ContentTestSupport.h"

namespace {

// Two layers: six tiles in a row below, three above covering the first ones. 9 tiles, 3 pictures.
TileMap SmallMap() {
    TileMap map;
    CellLayer bottom(0);
    // Six tiles on the even columns 0 to 10. The upper row takes the odd columns 1, 3 and 5, so
    // each of its tiles lies between two of these.
    for (int32_t column = 0; column < 12; column += 2) bottom.arrayTile.push_back(*bottom.NewTile(0, column));
    CellLayer top(1);
    for (int32_t column = 1; column < 6; column += 2) top.arrayTile.push_back(*top.NewTile(0, column));
    map.AppendLayer(std::move(bottom));
    map.AppendLayer(std::move(top));
    // The totals are set by hand and have to agree with the tiles appended above, 6 + 3 = 9. The
    // last test sets 8 here and the map is refused. With three tiles to a match, nine tiles give
    // the totalMatches of 3 that the tests expect.
    map.totalTile = 9;
    map.totalArt = 3;
    return map;
}

// A board after two picks: fresh deal, the first two free tiles in the tray.
std::unique_ptr<RTTileMap> BoardInPlay(const TileMap& map) {
    // The shared generator is seeded before the deal, so each call starts from the same random
    // state and the board does not depend on which tests ran earlier.
    Util::Seed(7);
    auto board = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(map));
    // The helper returns a value, so it uses EXPECT: gtest's ASSERT macros work only in functions
    // returning void.
    EXPECT_TRUE(TileDealer::Deal(*board, 10));
    // Two picks cannot complete a match of three, so both tiles stay in the tray. The free tiles
    // are asked for again each time, because a pick changes the board.
    for (int pick = 0; pick < 2; ++pick) {
        auto free = board->GetUnlockTiles();
        EXPECT_FALSE(free.empty());
        board->PickTile(free.front());
    }
    return board;
}

}  // namespace

using GameOnProgressTest = ContentTest;

// The static form puts the two numbers into the name as they are, including -1, and the member
// form does the same with the record's own IDs.
TEST_F(GameOnProgressTest, FileNames) {
    EXPECT_EQ(GameOnProgress::GetFilePath(2, 15), "onprogress_2_15");
    EXPECT_EQ(GameOnProgress::GetFilePath(-1, -1), "onprogress_-1_-1");
    GameOnProgress record = GameOnProgress::CreatePrepared(3, 12, SmallMap());
    EXPECT_EQ(record.GetFilePath(), "onprogress_3_12");
}

TEST_F(GameOnProgressTest, PreparedRecordIsWrittenWithoutABoard) {
    GameOnProgress prepared = GameOnProgress::CreatePrepared(1, 4, SmallMap());
    EXPECT_EQ(prepared.totalMatches, 3);
    EXPECT_FALSE(prepared.IsInPlay());
    ASSERT_TRUE(prepared.Save());

    std::string text = ArchiveText("onprogress_1_4");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with". The expected text runs from currentMatches straight into tileMap, which shows
    // that no rtTileMap key was written between them.
    EXPECT_EQ(
        text.rfind(
            R"({"worldID":1,"levelID":4,"timeProgress":0,"totalMatches":3,"currentMatches":0,"tileMap":{)",
            0),
        0u);

    auto loaded = GameOnProgress::Load(1, 4);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rtTileMap, nullptr);
    EXPECT_EQ(loaded->tileMap.ToJsonText(), SmallMap().ToJsonText());
    // Writing the loaded record out again must give the stored text exactly, so a field lost or
    // altered on the way in would show here.
    EXPECT_EQ(loaded->ToJsonText(), text);
}

TEST_F(GameOnProgressTest, GameInPlayComesBackWithTheSameBoardAndARelinkedTray) {
    GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, SmallMap());
    record.rtTileMap = BoardInPlay(record.tileMap);
    // The picks in the helper touch only the board, so the record's counters are set by hand. The
    // count must be above zero to be in play and may not exceed totalMatches, here 3.
    record.currentMatches = 2;
    record.timeProgress = 17;
    ASSERT_EQ(record.rtTileMap->baggedTiles.arrayTiles.size(), 2u);
    EXPECT_TRUE(record.IsInPlay());
    ASSERT_TRUE(record.Save());
    // The board sits between the counters and the map, in the record's key order; the deal's
    // name, the play time and a daily deal's day and seed come last, so older saves read as they were.
    nlohmann::ordered_json saved = nlohmann::ordered_json::parse(ArchiveText("onprogress_1_1"));
    // ordered_json keeps the keys in file order, where plain nlohmann::json would sort them, so
    // this comparison covers the order as well as the names.
    std::vector<std::string> keys;
    for (const auto& item : saved.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"worldID", "levelID", "timeProgress", "totalMatches",
                                              "currentMatches", "rtTileMap", "tileMap", "dealID",
                                              "playMillis", "dailyDate", "dailySeed"}));

    auto loaded = GameOnProgress::Load(1, 1);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->rtTileMap);
    EXPECT_TRUE(loaded->IsInPlay());
    EXPECT_EQ(loaded->timeProgress, 17);
    EXPECT_EQ(loaded->currentMatches, 2);
    EXPECT_EQ(loaded->rtTileMap->ToJsonText(), record.rtTileMap->ToJsonText());

    // Both tray lists hold the very same tile records again, so undo moves what is on screen.
    const RTBaggedTiles& tray = loaded->rtTileMap->baggedTiles;
    // The text comparison above cannot tell a shared tile from an equal copy, since both print
    // alike. That is why each entry is looked up in the other list.
    ASSERT_EQ(tray.arrayFILOTiles.size(), 2u);
    for (const auto& tile : tray.arrayFILOTiles) {
        EXPECT_NE(std::find(tray.arrayTiles.begin(), tray.arrayTiles.end(), tile), tray.arrayTiles.end());
    }

    // A board without a match yet is stored as it is, and is not resumed.
    record.currentMatches = 0;
    // Only the count has changed since the last save; the board is still written and read back, so
    // IsInPlay turns on the matches and not on the board alone.
    ASSERT_TRUE(record.Save());
    loaded = GameOnProgress::Load(1, 1);
    ASSERT_TRUE(loaded && loaded->rtTileMap);
    EXPECT_FALSE(loaded->IsInPlay());

    // After a win or a restart the record goes back to prepared.
    record.ResetToPrepared();
    EXPECT_EQ(record.rtTileMap, nullptr);
    EXPECT_EQ(record.timeProgress, 0);
    // The match total belongs to the level, so it outlives the reset while the board and the time
    // are cleared.
    EXPECT_EQ(record.totalMatches, 3);
}

TEST_F(GameOnProgressTest, EveryFormOfNoBoardReadsAsNone) {
    std::string map = SmallMap().ToJsonText();
    // The text stops after a comma, so that each form below can add its own version of the board,
    // or none, before the map.
    std::string head = R"({"worldID":1,"levelID":2,"timeProgress":0,"totalMatches":3,"currentMatches":0,)";
    const std::vector<std::pair<const char*, std::string>> forms = {
        {"key absent", head + R"("tileMap":)" + map + "}"},
        {"empty object", head + R"("rtTileMap":{},"tileMap":)" + map + "}"},
        {"empty board with every field",
         head + R"("rtTileMap":)" + RTTileMap().ToJsonText() + R"(,"tileMap":)" + map + "}"},
        {"board without layers",
         head +
             R"("rtTileMap":{"width":4,"arrayLayers":[],"baggedTiles":{"arrayTiles":[],"arrayFILOTiles":[]}},"tileMap":)" +
             map + "}"},
    };
    for (const auto& [what, text] : forms) {
        SCOPED_TRACE(what);
        // The archive is written directly because Save would not produce these forms. Password and
        // entry name are the ones the load accepts.
        ZipUtil::WriteZipFile(DataPath("onprogress_1_2").string(), Constant::PASSWORD, "RAW", text);
        auto loaded = GameOnProgress::Load(1, 2);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->rtTileMap, nullptr);
        // A missing board must not cost the level its map: all nine tiles are still there to deal
        // from.
        EXPECT_EQ(loaded->tileMap.totalTile, 9);
    }
}

TEST_F(GameOnProgressTest, DamagedOrForeignFilesAreDroppedWithALogLine) {
    std::string good = GameOnProgress::CreatePrepared(1, 1, SmallMap()).ToJsonText();
    std::string path = DataPath("onprogress_1_1").string();
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"not an archive", [&] { WriteFile(path, good); }},
        {"another password", [&] { ZipUtil::WriteZipFile(path, "someone-elses-password-xyz", "RAW", good); }},
        {"cut short",
         [&] { ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW", good.substr(0, good.size() - 9)); }},
        {"null board",
         [&] {
             // Unlike an absent key or an empty object, an explicit null for the board makes the
             // load refuse the whole record.
             ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW",
                                   R"({"worldID":1,"levelID":1,"rtTileMap":null})");
         }},
        {"wrong-typed counter",
         [&] {
             ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW",
                                   R"({"worldID":1,"levelID":1,"timeProgress":"x"})");
         }},
        {"negative time credit",
         [&] {
             ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW",
                                   R"({"worldID":1,"levelID":1,"timeProgress":-5})");
         }},
        {"more matches made than the level has",
         [&] {
             ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW",
                                   R"({"worldID":1,"levelID":1,"totalMatches":3,"currentMatches":4})");
         }},
        {"another level's record",
         [&] {
             // The archive itself is sound, but it holds level 2-7 under the file name of 1-1. The
             // IDs inside must match the level asked for.
             ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW",
                                   GameOnProgress::CreatePrepared(2, 7, SmallMap()).ToJsonText());
         }},
        {"some other record",
         [&] { ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW", GameConfig().ToJsonText()); }},
        // Could freeze the hint or show tiles where none can be.
        {"a board that could not be in play",
         [&] {
             GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, SmallMap());
             record.rtTileMap = BoardInPlay(record.tileMap);
             // With one match counted and a board present the record would be in play, so the
             // texture key is what gets it refused.
             record.currentMatches = 1;
             record.rtTileMap->arrayLayers[0].arrayTiles[0]->textureKey = 5000;
             ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW", record.ToJsonText());
         }},
    };
    for (const auto& [what, write] : cases) {
        SCOPED_TRACE(what);
        write();
        // Clearing after the write and before the load means that a line from an earlier case
        // cannot satisfy the check below.
        engine::Log::ClearHistory();
        EXPECT_EQ(GameOnProgress::Load(1, 1), nullptr);
        EXPECT_TRUE(engine::Log::Contains("onprogress_1_1")) << "no log line";
    }
    // The history is cleared in each round, so it now holds only the last case's lines. The
    // unplayable board must therefore stay last in the list.
    EXPECT_TRUE(engine::Log::Contains("rtTileMap: not a playable board: layer 0 tile at cell"));
    EXPECT_EQ(GameOnProgress::Load(5, 5), nullptr);  // absent: no complaint needed

    // The menus then write a prepared record over it.
    ASSERT_TRUE(GameOnProgress::CreatePrepared(1, 1, SmallMap()).Save());
    EXPECT_TRUE(GameOnProgress::Load(1, 1));
}

// The level map of a saved game deals every fresh board of the level: one that the lab's check
// refuses would be dealt and then fail in play, at every start, since the file stayed.
TEST_F(GameOnProgressTest, ASavedLevelMapThatFailsTheCheckIsKeptAsideAndTheLevelStartsAfresh) {
    const std::string path = DataPath("onprogress_1_1").string();
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> damage;
    };
    const std::vector<Case> cases = {
        {"two tiles on one cell",
         [](nlohmann::ordered_json& j) {
             // The second tile takes the first one's cell, so the layer still has six tiles but
             // only five different cells.
             auto& tiles = j["tileMap"]["layers"][0]["arrayTile"];
             tiles[1]["cellIndex"] = tiles[0]["cellIndex"];
         }},
        {"a tile without its cell",
         [](nlohmann::ordered_json& j) { j["tileMap"]["layers"][0]["arrayTile"][2].erase("cellIndex"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The level map is checked whether or not a board is saved with it, so a game in progress
        // does not let a bad map through.
        for (bool inPlay : {false, true}) {
            // A copy left by the previous round would make the check for the kept file pass by
            // itself. Removing a file that does not exist is no error.
            std::filesystem::remove(path + ".damaged");
            GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, SmallMap());
            if (inPlay) {
                record.rtTileMap = BoardInPlay(record.tileMap);
                record.currentMatches = 1;
            }
            nlohmann::ordered_json j = nlohmann::ordered_json::parse(record.ToJsonText());
            c.damage(j);
            ZipUtil::WriteZipFile(path, Constant::PASSWORD, "RAW", j.dump());
            engine::Log::ClearHistory();
            EXPECT_EQ(GameOnProgress::Load(1, 1), nullptr);
            EXPECT_TRUE(engine::Log::Contains("tileMap: not a playable map")) << "in play: " << inPlay;
            // The two checks together show a move: the damaged file is under the new name and gone
            // from the old one, so the next load finds no record for the level.
            EXPECT_TRUE(std::filesystem::exists(path + ".damaged")) << "kept aside";
            EXPECT_FALSE(std::filesystem::exists(path)) << "the level starts afresh";
        }
    }
}

TEST_F(GameOnProgressTest, LevelsKeepTheirOwnRecords) {
    GameOnProgress first = GameOnProgress::CreatePrepared(1, 1, SmallMap());
    first.rtTileMap = BoardInPlay(first.tileMap);
    first.currentMatches = 1;
    ASSERT_TRUE(first.Save());
    // These saves come after the game in play and use neighbouring IDs, with 1-2 and 2-1 being
    // each other reversed. Names that mixed up the numbers would overwrite a record and fail the
    // checks below.
    ASSERT_TRUE(GameOnProgress::CreatePrepared(1, 2, SmallMap()).Save());
    ASSERT_TRUE(GameOnProgress::CreatePrepared(2, 1, SmallMap()).Save());

    EXPECT_TRUE(GameOnProgress::Load(1, 1)->IsInPlay());
    EXPECT_FALSE(GameOnProgress::Load(1, 2)->IsInPlay());
    EXPECT_FALSE(GameOnProgress::Load(2, 1)->IsInPlay());
}

TEST_F(GameOnProgressTest, PreparingFromTheShippedMapWritesThePreparedRecord) {
    WriteResource("data/world_2/5", SmallMap().ToJsonText());
    auto record = GameOnProgress::PrepareFromResource(2, 5);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->totalMatches, 3);
    EXPECT_EQ(record->rtTileMap, nullptr);
    // Save is not called in this test, so finding the record on disk shows that preparing it also
    // wrote it.
    auto saved = GameOnProgress::Load(2, 5);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ToJsonText(), record->ToJsonText());

    // A map that is missing or cannot be played prepares nothing and writes nothing.
    EXPECT_EQ(GameOnProgress::PrepareFromResource(2, 6), nullptr);
    TileMap unplayable = SmallMap();
    // The map still has nine tiles, so a total of 8 contradicts them. It fits no whole number of
    // three-tile matches either.
    unplayable.totalTile = 8;
    WriteResource("data/world_2/7", unplayable.ToJsonText());
    EXPECT_EQ(GameOnProgress::PrepareFromResource(2, 7), nullptr);
    EXPECT_TRUE(engine::Log::Contains("data/world_2/7"));
    EXPECT_FALSE(std::filesystem::exists(DataPath("onprogress_2_6")));
    EXPECT_FALSE(std::filesystem::exists(DataPath("onprogress_2_7")));
}
