/*
 * Runs the lab's atlas command as a user would and checks its exit status, its output streams and
 * the files it writes. The tests cover a full run over a small fixture set, equal results for
 * different worker counts, and refusal of bad options or data. Each test works in a temporary
 * folder that the fixture class clears before and after it.
 */
#ifdef TESSERA_LAB

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/board/BoardFixtures.h"
#include "tests/board/LabRun.h"

using namespace boardtest;

namespace {

namespace fs = std::filesystem;

class AtlasCommand : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing a folder that does not exist is no error.
        out_ = fs::temp_directory_path() / ("tessera-atlas-" + std::to_string(::getpid()));
        fs::remove_all(out_);
    }
    void TearDown() override { fs::remove_all(out_); }

    // With no name, the path is the output folder itself, with a trailing separator.
    std::string Out(const std::string& name = "") const { return (out_ / name).string(); }
    static std::string Data() { return Fixture("atlas"); }

    fs::path out_;
};

// A final newline adds no empty entry, so a header and three rows count as four lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST_F(AtlasCommand, WritesTablesAndOneChartPerWorldAndForTheGame) {
    LabRun run = Lab("atlas --data " + Quoted(Data()) + " --seeds 4 --jobs 2 --out " + Quoted(Out()));
    ASSERT_EQ(run.status, 0) << run.err;
    // Not a terminal: no progress bar mixed into what a script captures.
    EXPECT_EQ(run.err, "");
    // The parser throws on trailing text, so standard output must hold the JSON summary and
    // nothing else.
    auto summary = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(summary["levels"].get<int>(), 3);
    EXPECT_EQ(summary["seeds"].get<int>(), 4);

    std::vector<std::string> csv = Lines(ReadText(Out("atlas.csv")));
    // One header and three levels: two in world 1 and one in world 2.
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0].rfind("world,level,tiles,layers,pictures,deals,solver_won,", 0), 0u) << csv[0];
    // In the lists' order, every level dealt once per seed; the first level is a 21-tile pile
    // any of the players clears.
    EXPECT_EQ(csv[1], "1,1,21,2,3,4,4,0,4,4,1.00,1.00,1.00");
    EXPECT_EQ(csv[2].rfind("1,2,", 0), 0u);
    EXPECT_EQ(csv[3].rfind("2,1,", 0), 0u);

    std::string md = ReadText(Out("atlas.md"));
    // The level of the first CSV row again: 21 tiles, 2 layers, 3 pictures, with its closing 1.00
    // figures shown as 100 %.
    EXPECT_NE(md.find("| 1 | 21 | 2 | 3 | 100 % | 100 % | 100 % |"), std::string::npos) << md;
    EXPECT_NE(md.find("![World 2](world_2.svg)"), std::string::npos);

    for (const char* chart : {"world_1.svg", "world_2.svg", "game.svg"}) {
        std::string svg = ReadText(Out(chart));
        EXPECT_EQ(svg.rfind("<svg", 0), 0u) << chart;
        EXPECT_NE(svg.find("</svg>"), std::string::npos) << chart;
        EXPECT_NE(svg.find(">1</text>"), std::string::npos) << chart << ": no level numbers on the axis";
    }
    EXPECT_NE(ReadText(Out("game.svg")).find(">World 2</text>"), std::string::npos);
    // World 1 has a second level, so its axis must also reach 2.
    EXPECT_NE(ReadText(Out("world_1.svg")).find(">2</text>"), std::string::npos);
    // No staging file may be left beside the finished tables and charts.
    for (const auto& entry : fs::directory_iterator(out_))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// Plays the same six seeds with one worker and with five, then compares the table and the game
// chart byte for byte. The order in which workers finish must not show in either.
TEST_F(AtlasCommand, FiguresDoNotDependOnHowManyWorkersPlay) {
    LabRun one = Lab("atlas --data " + Quoted(Data()) + " --seeds 6 --jobs 1 --out " + Quoted(Out("one")));
    LabRun many = Lab("atlas --data " + Quoted(Data()) + " --seeds 6 --jobs 5 --out " + Quoted(Out("many")));
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(many.status, 0) << many.err;
    EXPECT_EQ(ReadText(Out("one/atlas.csv")), ReadText(Out("many/atlas.csv")));
    EXPECT_EQ(ReadText(Out("one/game.svg")), ReadText(Out("many/game.svg")));
}

TEST_F(AtlasCommand, BadOptionsAndDataAreOneLineNamingTheProblem) {
    // The world list names world 1 and its level list names level 9, but no 9.json is created, so
    // the load must fail at that file. Each temporary stream closes at the end of its statement,
    // so both lists are complete before the command runs.
    fs::create_directories(out_ / "broken" / "world_1");
    std::ofstream(out_ / "broken" / "worlds.json") << R"({"dataList":[{"worldID":1}]})";
    std::ofstream(out_ / "broken" / "world_1" / "levels.json") << R"({"dataList":[{"levelID":9}]})";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--seeds 0", "--seeds must be at least 1"},
        {"--seeds many", "--seeds must be an integer"},
        {"--jobs", "--jobs needs a number"},
        {"--colour red", "unknown option --colour"},
        {"--data " + Quoted(Out("nowhere")), "nowhere/worlds.json: cannot open file"},
        {"--data " + Quoted(Out("broken")), "world_1/9.json"},
    };
    for (const Case& c : cases) {
        // The case's options come last, so the bare --jobs ends the command line with no number
        // after it.
        LabRun run = Lab("atlas --out " + Quoted(Out("tables")) + " " + c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        // Exactly one newline means one line of error, without a usage text or a second message.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.args << ": " << run.err;
        // A refused run must not write a table. The cases share this folder, so a table from one
        // would fail the later ones too.
        EXPECT_FALSE(fs::exists(out_ / "tables" / "atlas.csv")) << c.args;
    }
}

#endif
