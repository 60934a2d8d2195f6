/*
 * Runs the lab program's record commands as a separate process on a data folder filled mostly
 * through the game's own saving code. The path of the program comes from TESSERA_LAB, and without
 * it the tests are not built. WriteSomeProgress prepares sound records, a broken one, copies set
 * aside and an unrelated file; Lab then runs a command and returns exit code, output and errors.
 * Reading must report everything and change nothing, while reset deletes only after --yes and
 * picks files by name.
 */
#ifdef TESSERA_LAB

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameStatistics.h"
#include "content/GameWorldDataList.h"
#include "progress/GameOnProgress.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ReadRecord.h"

namespace {

// A status of -1 means that the program could not be started through the pipe or did not exit
// normally.
struct LabRun {
    int status = -1;
    std::string out;
    std::string err;
};

}  // namespace

class RecordLabTest : public ContentTest {
  protected:
    // A pipe from popen carries standard output only, so errors go to a file beside it. That file
    // is read after pclose, which waits for the program to end, so the text is complete.
    LabRun Lab(const std::string& args) const {
        auto errPath = root / "lab.err";
        std::string command = std::string(TESSERA_LAB) + " " + args + " 2>'" + errPath.string() + "'";
        LabRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
        int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.err = ReadFile(errPath);
        return run;
    }

    // The quotes keep a path with spaces together as one argument in the shell.
    std::string Folder() const { return "'" + dataDir.string() + "'"; }

    // The ASSERT lines return from this helper alone, not from the test calling it; a failure here
    // is recorded, but the test runs on.
    void WriteSomeProgress() const {
        GameConfig config;
        config.totalCoin = 1234;
        ASSERT_TRUE(LocalArchive::Save("game_config", config));
        GameWorldDataList worlds =
            testsupport::ReadRecord<GameWorldDataList>(R"({"dataList":[{"worldID":1,"title":"Meadow"}]})");
        ASSERT_TRUE(worlds.Save());
        ASSERT_TRUE(LocalArchive::WriteText("world_1", R"({"dataList":[{"levelID":1,"totalStar":2}]})"));
        TileMap map;
        // Three tiles, at columns 0, 2 and 4, sharing one picture: that is the single match the
        // read test expects as totalMatches.
        CellLayer layer(0);
        for (int32_t column = 0; column < 6; column += 2)
            layer.arrayTile.push_back(*layer.NewTile(0, column));
        map.AppendLayer(std::move(layer));
        map.totalTile = 3;
        map.totalArt = 1;
        ASSERT_TRUE(GameOnProgress::CreatePrepared(1, 1, map).Save());
        GameStatistics stats;
        // Two wins and a loss, with numbers chosen for the sums read back later: 3 + 6 + 3 tiles
        // give 12 cleared, and the faster win of 83500 ms is the best time.
        stats.CountWin(7, 1, 1, 83500, 3);
        stats.CountLoss(8, 6);
        stats.CountWin(9, 1, 1, 95000, 3);
        ASSERT_TRUE(LocalArchive::Save("game_stats", stats));
        // Plain bytes under a record's name, so the lab must call this one damaged.
        WriteFile(DataPath("world_2"), "not an archive");
        WriteFile(DataPath("game_config.damaged"), "older");
        WriteFile(DataPath("game_config.damaged.2"), "oldest");
        WriteFile(DataPath("settings.json"), "{}");
    }
};

TEST_F(RecordLabTest, ReadPrintsEverySavedRecordAndNamesTheDamagedOnes) {
    WriteSomeProgress();
    LabRun run = Lab("record read " + Folder());
    // A damaged record does not make the command fail; it is reported in the output beside the
    // good ones.
    ASSERT_EQ(run.status, 0) << run.err;
    auto j = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(j["game_config"]["totalCoin"], 1234);
    EXPECT_EQ(j["game_worlds"]["dataList"][0]["title"], "Meadow");
    EXPECT_EQ(j["levelLists"]["world_1"]["dataList"][0]["totalStar"], 2);
    EXPECT_EQ(j["gamesInProgress"]["onprogress_1_1"]["totalMatches"], 1);
    EXPECT_EQ(j["game_stats"]["gamesPlayed"], 3);
    EXPECT_EQ(j["game_stats"]["gamesWon"], 2);
    // 2 of 3 is 66.67 percent, cut down and not rounded up.
    EXPECT_EQ(j["game_stats"]["winRatePercent"], 66);
    EXPECT_EQ(j["game_stats"]["totalTilesCleared"], 12);
    // 83500 ms is 83.5 seconds; the half second is dropped, which leaves 1:23.
    EXPECT_EQ(j["game_stats"]["arrayBestTimes"][0]["bestTime"], "1:23");
    ASSERT_TRUE(j["damaged"].contains("world_2"));
    EXPECT_NE(j["damaged"]["world_2"].get<std::string>().find("world_2"), std::string::npos);
    EXPECT_EQ(j["keptAside"],
              nlohmann::ordered_json::array({"game_config.damaged", "game_config.damaged.2"}));
    // Reading is for support: nothing is moved or rewritten.
    EXPECT_EQ(ReadFile(DataPath("world_2")), "not an archive");
}

TEST_F(RecordLabTest, GamesInProgressTheGameWouldDropAreNamedDamaged) {
    WriteSomeProgress();
    auto mine = GameOnProgress::Load(1, 1);
    ASSERT_TRUE(mine);
    // The record says level 7 but is filed under the name for level 2, so its contents contradict
    // its name.
    GameOnProgress otherLevel = GameOnProgress::CreatePrepared(1, 7, mine->tileMap);
    ASSERT_TRUE(LocalArchive::WriteText("onprogress_1_2", otherLevel.ToJsonText()));
    ASSERT_TRUE(LocalArchive::WriteText("onprogress_1_3", R"({"worldID":1,"levelID":3})"));
    // The IDs of -1 are no damage: name and contents agree, and the lab must list this game among
    // the good ones.
    GameOnProgress tutorial = GameOnProgress::CreatePrepared(-1, -1, mine->tileMap);
    ASSERT_TRUE(LocalArchive::WriteText("onprogress_-1_-1", tutorial.ToJsonText()));

    LabRun run = Lab("record read " + Folder());
    ASSERT_EQ(run.status, 0) << run.err;
    auto j = nlohmann::ordered_json::parse(run.out);
    struct Dropped {
        const char* name;
        int32_t levelID;
        const char* reason;
    };
    for (const auto& [name, levelID, reason] :
         {Dropped{"onprogress_1_2", 2, "world 1 level 7"}, Dropped{"onprogress_1_3", 3, "no level map"}}) {
        SCOPED_TRACE(name);
        // Asking the game's own loader ties the two together: should it ever start to accept such
        // a record, this fails and shows that the lab's verdict needs to change as well.
        EXPECT_EQ(GameOnProgress::Load(1, levelID), nullptr);  // what the game does
        EXPECT_FALSE(j["gamesInProgress"].contains(name));
        ASSERT_TRUE(j["damaged"].contains(name));
        EXPECT_NE(j["damaged"][name].get<std::string>().find(reason), std::string::npos);
    }
    EXPECT_TRUE(j["gamesInProgress"].contains("onprogress_1_1"));
    EXPECT_EQ(j["gamesInProgress"]["onprogress_-1_-1"]["levelID"], -1);
}

TEST_F(RecordLabTest, ResetNeedsConfirmationAndKeepsWhatIsNotAnArchive) {
    WriteSomeProgress();
    // What a save killed mid-write leaves: our own staging copies, and one file that only looks alike.
    for (const char* stale : {"game_config.tmp", "game_config.tmp.Ab12Cd", "world_1.tmp.x9Y8z7"})
        WriteFile(DataPath(stale), "half");
    // It has the ending of a staging copy, but notes is not the name of a record, so reset must
    // leave it.
    WriteFile(DataPath("notes.tmp.Ab12Cd"), "the player's own");
    // Without --yes the command ends with code 2 and an empty output, before anything is deleted.
    LabRun refused = Lab("record reset " + Folder());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("without --yes"), std::string::npos);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_TRUE(std::filesystem::exists(DataPath("game_config")));

    LabRun reset = Lab("record reset " + Folder() + " --yes");
    ASSERT_EQ(reset.status, 0) << reset.err;
    // The arrays are compared in order, so the names must come sorted. world_2 is on the list
    // although its contents are no archive: the name decides. The damaged copies and settings.json
    // are not on it.
    EXPECT_EQ(nlohmann::ordered_json::parse(reset.out)["deleted"],
              nlohmann::ordered_json::array({"game_config", "game_config.tmp", "game_config.tmp.Ab12Cd",
                                             "game_stats", "game_worlds", "onprogress_1_1", "world_1",
                                             "world_1.tmp.x9Y8z7", "world_2"}));
    for (const char* gone : {"game_config", "game_worlds", "world_1", "world_2", "onprogress_1_1"}) {
        EXPECT_FALSE(std::filesystem::exists(DataPath(gone))) << gone;
    }
    EXPECT_TRUE(std::filesystem::exists(DataPath("game_config.damaged")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("settings.json")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("notes.tmp.Ab12Cd")));
}

TEST_F(RecordLabTest, BadArgumentsAreOneLineErrors) {
    // In turn: no command at all, a folder that does not exist, an unknown command and one
    // argument too many.
    for (const std::string& args :
         {std::string("record"), std::string("record read '/no/such/folder'"),
          std::string("record peek ") + Folder(), std::string("record read ") + Folder() + " extra"}) {
        SCOPED_TRACE(args);
        LabRun run = Lab(args);
        EXPECT_EQ(run.status, 2);
        // One newline means one line of error, with no usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(run.err.rfind("tessera-lab record: ", 0), 0u);
    }
}

#endif
