/*
 * Checks the two passes that turn a raw text listing of levels into one tile map file per level.
 * The first pass parses the text into an intermediate JSON file; the second turns its levels into
 * TileMaps, parsing and centring their layers. The tests climb from a single layer through a map
 * to whole files and, where the build defines TESSERA_LAB, to the command-line program's exit
 * status and output. Raw places count tiles while map cells count half tiles on a grid 28 cells
 * wide, so raw (row, column) starts at cell 2 * row * 28 + 2 * column before centring moves it.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/AtomicFile.h"
#include "tests/support/ScratchFolder.h"
#include "tools/translate/RawLevelTranslator.h"
#include "tools/translate/RawMap.h"
#include "tools/translate/RawMapDataList.h"
#include "tools/translate/RawTranslateError.h"
#include "tools/translate/RawTranslateLayer.h"

namespace {

// The build supplies TESSERA_FIXTURES; the closing slash lets tests append a bare file name.
const std::string kFixtures = std::string(TESSERA_FIXTURES) + "/translate/";

// A width x height raw layer with tiles at the given (row, column) places.
std::string RawLayer(int width, int height, const std::set<std::pair<int, int>>& tiles) {
    // Places go row by row, and the text ends in a comma, so tests built on this helper also rely
    // on the parser dropping a blank last item. A 2 x 1 layer with a tile at (0, 1) gives "-1,0,".
    std::string text;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) text += (tiles.count({r, c}) ? "0" : "-1") + std::string(",");
    return text;
}

// Both ends are inclusive: Block(1, 2, 1, 4) is two rows of four places, eight tiles in all.
std::set<std::pair<int, int>> Block(int r0, int r1, int c0, int c1) {
    std::set<std::pair<int, int>> out;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) out.insert({r, c});
    return out;
}

// Keeps the order of arrayTile, so the tests that take front() expect the top left tile of a block
// to come first.
std::vector<int32_t> TileCells(const CellLayer& layer) {
    std::vector<int32_t> cells;
    for (const auto& t : layer.arrayTile) cells.push_back(t.cellIndex);
    return cells;
}

// Returns the parser's message as a value so that a table of cases can compare it. Text that
// parses gives "no error", which matches none of the expected messages and so fails the case.
std::string ErrorOf(const std::string& rawText) {
    try {
        RawMapDataList::ParseRawText(rawText);
    } catch (const RawTranslateError& e) {
        return e.what();
    }
    return "no error";
}

// Hands out its files' paths as text, as the commands under test take them.
class TempFolder : public testsupport::ScratchFolder {
  public:
    TempFolder() : ScratchFolder("translate") {}
    // The result is plain text rather than a path, so it can be joined into a shell command or
    // compared with the paths WriteTileMaps returns.
    std::string operator/(const std::string& name) const { return (Path() / name).string(); }
};

}  // namespace

// An offset counts the empty rows or columns before the first tile from that side. The sample is 6
// wide with tiles in columns 1 to 4, so left is 1 and right is 6 - 1 - 4 = 1.
TEST(RawTranslateLayer, SelfTestSampleGivesItsRowsAndOffsets) {
    std::vector<std::string> expected = {"-1, -1, -1, -1, -1, -1",
                                         "-1, 2, -1, 3, 3, -1",
                                         "-1, 2, 2, -1, 3, -1",
                                         "-1, -1, -1, -1, -1, -1",
                                         "OFFSET LEFT: 1, OFFSET RIGHT: 1",
                                         "OFFSET TOP: 1, OFFSET BOTTOM: 1"};
    EXPECT_EQ(RawTranslateLayer::ParseLayerSelfTest(), expected);
}

TEST(RawTranslateLayer, TrailingCommaAndSpacesParseLikeWithout) {
    auto a = RawTranslateLayer::ParseLayer(3, 2, "0,-1,2,3,-1,5");
    // The two closing commas leave blank items that must not count as values, or the 3 x 2 layer
    // would hold more than its six.
    auto b = RawTranslateLayer::ParseLayer(3, 2, " 0, -1,2 ,3,-1,5,,");
    EXPECT_EQ(a.arrayIndex, b.arrayIndex);
    ASSERT_EQ(a.arrayIndex.size(), 2u);
    // The flat list is cut into rows by the width: with width 3, items 3 to 5 become row 1.
    EXPECT_EQ(a.arrayIndex[1], (std::vector<int32_t>{3, -1, 5}));
}

// The value itself carries no weight here beyond its sign: "-5,12,-2,0" has tiles for 12 and 0 and
// none for -5 and -2.
TEST(RawTranslateLayer, AnyValueFromZeroUpIsATileAndAnyNegativeValueIsEmpty) {
    struct Case {
        const char* text;
        size_t tiles;
    } cases[] = {{"0,7,-1,-5", 2}, {"-1,-1,-1,-1", 0}, {"0,0,0,0", 4}, {"-5,12,-2,0", 2}};
    for (const auto& c : cases) {
        CellLayer layer = RawTranslateLayer::ParseLayer(2, 2, c.text).CreateLayer();
        EXPECT_EQ(layer.arrayTile.size(), c.tiles) << c.text;
    }
}

TEST(RawTranslateLayer, RefusesItemsThatAreNotIntegersAndGridsWithoutPlaces) {
    EXPECT_THROW(RawTranslateLayer::ParseLayer(2, 1, "0,x"), RawTranslateError);
    // A number with a fraction must be refused whole, not read as 1 with the rest dropped.
    EXPECT_THROW(RawTranslateLayer::ParseLayer(2, 1, "0,1.5"), RawTranslateError);
    // The width is zero, so there are no places for the three values to fill.
    EXPECT_THROW(RawTranslateLayer::ParseLayer(0, 3, "0,0,0"), RawTranslateError);
}

TEST(RawTranslateLayer, CentresTheLayerWithinItsRawGrid) {
    // Tiles in raw columns 1-4 of a 6 x 4 grid are already centred.
    auto centred = RawTranslateLayer::ParseLayer(6, 4, RawLayer(6, 4, Block(1, 2, 1, 4)));
    EXPECT_EQ(centred.GetOffsetLeft(), 1);
    EXPECT_EQ(centred.GetOffsetRight(), 1);
    // The first tile is at raw row 1, column 1. A tile is two cells each way, so that is cell row
    // 2, column 2, and equal offsets add no shift.
    EXPECT_EQ(TileCells(centred.CreateLayer()).front(), 2 * 28 + 2);

    // Moved to columns 0-3 they travel one tile (two cells) right, back to the middle.
    auto leftward = RawTranslateLayer::ParseLayer(6, 4, RawLayer(6, 4, Block(1, 2, 0, 3)));
    // The shift in cells is half the difference of the offsets, in tiles, times two: (2 - 0) / 2
    // is one tile, or two cells. Comparing whole cell lists shows that the rows did not move
    // either.
    EXPECT_EQ(leftward.GetOffsetLeft(), 0);
    EXPECT_EQ(leftward.GetOffsetRight(), 2);
    EXPECT_EQ(TileCells(leftward.CreateLayer()), TileCells(centred.CreateLayer()));
}

// With no tile to stop at, the offsets from both sides run the full length. The tiles' span
// therefore cannot be had by subtraction, as 5 - 5 - 5 would be -5, and an empty layer has to come
// out with no tiles regardless.
TEST(RawTranslateLayer, EmptyLayerReportsFullOffsetsAndNoTiles) {
    auto empty = RawTranslateLayer::ParseLayer(5, 3, RawLayer(5, 3, {}));
    EXPECT_EQ(empty.GetOffsetLeft(), 5);
    EXPECT_EQ(empty.GetOffsetRight(), 5);
    EXPECT_EQ(empty.GetOffsetTop(), 3);
    EXPECT_EQ(empty.GetOffsetBottom(), 3);
    EXPECT_TRUE(empty.CreateLayer().arrayTile.empty());
}

TEST(RawTranslateLayer, PlacesBeyondTheGridGetNoTile) {
    // A 15-wide raw row: place 14 would start at cell column 28.
    std::set<std::pair<int, int>> row = Block(0, 0, 0, 14);
    CellLayer layer = RawTranslateLayer::ParseLayer(15, 1, RawLayer(15, 1, row)).CreateLayer();
    // The full row has equal offsets, so centring moves nothing and only place 14 is lost. Column
    // 26 is the last start that fits, since a tile there covers columns 26 and 27.
    EXPECT_EQ(layer.arrayTile.size(), 14u);
    for (const auto& t : layer.arrayTile) EXPECT_LE(t.GetTilePosition().x, 26);
}

TEST(RawMap, UpperLayerOfSixOnSevenSitsHalfATileInEachWay) {
    RawMap raw;
    raw.level = 3;
    raw.width = raw.height = 7;
    raw.numberOfType = 5;
    // The upper block leaves offsets 0 and 1 both across and down. A difference of one tile halves
    // to half a tile, which is one cell right and one cell down.
    raw.layerData = {RawLayer(7, 7, Block(0, 6, 0, 6)), RawLayer(7, 7, Block(0, 5, 0, 5))};
    TileMap map = raw.GenerateTileMap();

    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.layers[0].layerIndex, 0);
    EXPECT_EQ(map.layers[1].layerIndex, 1);
    EXPECT_EQ(map.totalTile, 49 + 36);
    EXPECT_EQ(map.totalArt, 5);
    // Normalised: the lower layer starts at the grid's corner, the upper one cell right and down.
    EXPECT_EQ(map.left, 0);
    EXPECT_EQ(map.bottom, 0);
    EXPECT_EQ(map.width, 14);
    // Seven tiles of two cells each make 14; the upper layer, 12 cells wide and shifted by one,
    // stays inside that.
    EXPECT_EQ(map.height, 14);
    EXPECT_EQ(TileCells(map.layers[0]).front(), 0);
    EXPECT_EQ(TileCells(map.layers[1]).front(), 1 + 28);
}

TEST(RawMap, EmptyLayerStillCountsInTheLayerOrder) {
    RawMap raw;
    raw.width = raw.height = 2;
    raw.numberOfType = 1;
    // The middle layer adds no tiles, giving 3 + 0 + 1 = 4, but dropping it would move the third
    // layer down to index 1.
    raw.layerData = {"0,0,0,-1", "-1,-1,-1,-1", "0,-1,-1,-1"};
    TileMap map = raw.GenerateTileMap();
    ASSERT_EQ(map.layers.size(), 3u);
    EXPECT_TRUE(map.layers[1].arrayTile.empty());
    EXPECT_EQ(map.layers[2].layerIndex, 2);
    EXPECT_EQ(map.totalTile, 4);
}

TEST(RawMap, LayerTextWithTheWrongNumberOfValuesNamesLevelAndLayer) {
    RawMap raw;
    raw.level = 9;
    raw.width = raw.height = 2;
    // One value too few and one too many for 2 x 2 = 4. Layer 0 is correct in both rounds, so the
    // message has to name the layer that failed, counted from zero.
    for (const char* text : {"0,0,0", "0,0,0,0,0"}) {
        raw.layerData = {"0,0,0,0", text};
        try {
            raw.GenerateTileMap();
            FAIL() << text;
        } catch (const RawTranslateError& e) {
            EXPECT_NE(std::string(e.what()).find("level 9, layer 1"), std::string::npos) << e.what();
        }
    }
}

TEST(RawMapDataList, FirstPassReadsLevelsAndIgnoresNotes) {
    RawMapDataList list =
        RawMapDataList::ParseRawText(RawLevelTranslator::ReadFile(kFixtures + "two_levels.txt"));
    ASSERT_EQ(list.dataList.size(), 2u);
    const RawMap& first = list.dataList[0];
    EXPECT_EQ(first.level, 7);
    EXPECT_EQ(first.width, 4);
    EXPECT_EQ(first.height, 3);
    EXPECT_EQ(first.numberOfType, 2);
    ASSERT_EQ(first.layerData.size(), 2u);
    // The first pass keeps a layer's text as written, spaces and blank closing items included. Its
    // values still number 12, matching 4 x 3.
    EXPECT_EQ(first.layerData[1], "5, 9,-1,-1, 0, 0,-3,-1,-1,-1,-1,-1, ,");
    EXPECT_EQ(list.dataList[1].width, 3);
    EXPECT_EQ(list.dataList[1].layerData.size(), 1u);

    // The intermediate file: compact, keys in declaration order, and it reads back the same.
    std::string json = list.ToJsonText();
    // 61 is the length of the expected prefix; the two have to change together.
    EXPECT_EQ(json.substr(0, 61), R"({"dataList":[{"level":7,"width":4,"height":3,"numberOfType":2)");
    std::string error;
    auto back = RawMapDataList::FromJsonText(json, &error);
    ASSERT_TRUE(back) << error;
    // Comparing the text of both lists covers their fields and key order without needing an
    // equality operator on the types.
    EXPECT_EQ(back->ToJsonText(), json);
}

TEST(RawMapDataList, BadLinesAreReportedWithTheirNumberAndText) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"level: 1\nwidth: seven\n", "line 2: width is not a number: width: seven"},
        {"width: 3\nlevel: 1\n", "line 1: setting outside a level"},
        {"level: 1\nwidth: 2\nheight: 1\nlayerData: [\n\"0,0\"\n]\nheight: 4\n",
         "line 7: setting outside a level"},
        {"level: 4\nwidth: 1\nheight: 1\nlevel: 4\n", "line 4: level 4 already begins at line 1: level: 4"},
        {"level: 1\nwidth: 2\nheight: 2\nlayerData: [\n\"0,0,0\",\n]\n",
         "line 5: layer 0 of level 1 has 3 values, expected 2 x 2 = 4: \"0,0,0\","},
        {"level: 1\nwidth: 2\nheight: 1\nlayerData: [\n\"0,a\"\n]\n", "line 5: \"a\" is not an integer"},
        {"level: 1\nwidth: 0\n", "line 2: width must be at least 1"},
        {"level: 2\nheight: 2\nlayerData: [\n]\n", "line 1: level 2 has no width"},
        {"level:\n", "line 1: level is not a number"},
    };
    for (const auto& c : cases) {
        std::string error = ErrorOf(c.text);
        // Only the start is compared, so an expected text may leave off the quoted line that
        // follows.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.text;
    }
}

TEST(RawLevelTranslator, BothPassesWriteOneMapPerLevel) {
    TempFolder dir;
    // The passes meet only through translate.json, so this call has to come first. Output files
    // take their names from the level number, not from the position in the list.
    RawLevelTranslator::TranslateRawFile(kFixtures + "two_levels.txt", dir / "translate.json");
    auto written = RawLevelTranslator::WriteTileMaps(dir / "translate.json", dir / "out");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].path, dir / "out/7.json");
    EXPECT_EQ(written[1].path, dir / "out/12.json");

    std::string error;
    auto map = TileMap::FromJsonText(RawLevelTranslator::ReadFile(dir / "out/7.json"), &error);
    ASSERT_TRUE(map) << error;
    // Level 7 is a full 4 x 3 layer of 12 tiles under one with four values from zero up: 5, 9, 0
    // and 0.
    EXPECT_EQ(map->totalTile, 12 + 4);
    EXPECT_EQ(map->totalArt, 2);
    EXPECT_EQ(map->ToJsonText(), written[0].map.ToJsonText());
    // The upper layer's 2 x 2 block sits centred on the 4 x 3 block below: one tile in, half a
    // tile down.
    EXPECT_EQ(TileCells(map->layers[1]).front(), 1 * 28 + 2);
}

TEST(RawLevelTranslator, BadRawFileWritesNothing) {
    TempFolder dir;
    {
        std::ofstream out(dir / "bad.txt");
        out << "level: 1\nwidth: 2\nheight: x\n";
    }
    EXPECT_THROW(RawLevelTranslator::TranslateRawFile(dir / "bad.txt", dir / "translate.json"),
                 RawTranslateError);
    EXPECT_FALSE(std::filesystem::exists(dir / "translate.json"));
}

TEST(RawLevelTranslator, SecondPassStopsAtAShortLayerAndKeepsEarlierMaps) {
    TempFolder dir;
    {
        std::ofstream out(dir / "translate.json");
        // Written by hand because the first pass refuses a layer of the wrong size. Level 2 has
        // two values where 2 x 2 needs four, while levels 1 and 3 are sound.
        out << R"({"dataList":[{"level":1,"width":1,"height":3,"numberOfType":1,"layerData":["0,0,0"]},)"
            << R"({"level":2,"width":2,"height":2,"numberOfType":1,"layerData":["0,0"]},)"
            << R"({"level":3,"width":1,"height":3,"numberOfType":1,"layerData":["0,0,0"]}]})";
    }
    try {
        RawLevelTranslator::WriteTileMaps(dir / "translate.json", dir / "out");
        FAIL();
    } catch (const RawTranslateError& e) {
        EXPECT_NE(std::string(e.what()).find("level 2, layer 0: 2 values"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "out/1.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/2.json"));
    // Level 3 would translate, but the pass stops at the first bad level and does not skip ahead.
    EXPECT_FALSE(std::filesystem::exists(dir / "out/3.json"));
}

// A map written over an earlier one replaces it whole or not at all: a write that cannot go
// through (here a disk that refuses) leaves the earlier map as it was.
TEST(RawLevelTranslator, AMapIsReplacedWholeOrLeftAsItWas) {
    TempFolder dir;
    const std::string map = dir / "7.json";
    // The first content is far longer than the second, so any part of it left behind would show
    // when the file is read back.
    RawLevelTranslator::WriteFile(map, std::string(300, 'x'));
    RawLevelTranslator::WriteFile(map, "{}");
    EXPECT_EQ(RawLevelTranslator::ReadFile(map), "{}");
    EXPECT_FALSE(std::filesystem::exists(map + ".tmp"));

    // The fault is shared by the whole process and refuses whatever path it is given until it is
    // cleared below.
    AtomicFile::SetFaultForTests([](const std::string&) { return true; });
    try {
        RawLevelTranslator::WriteFile(map, "{\"cut\":");
        // ADD_FAILURE lets the test go on. FAIL would return from here and leave the fault set for
        // the tests that run later in this process.
        ADD_FAILURE() << "the write went through";
    } catch (const RawTranslateError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(map, 0), 0u) << e.what();
    }
    AtomicFile::SetFaultForTests({});
    EXPECT_EQ(RawLevelTranslator::ReadFile(map), "{}");
}

TEST(RawLevelTranslator, MalformedIntermediateFileIsNamed) {
    TempFolder dir;
    // JSON cut short, a level that is text rather than a number, and a dataList that is an object
    // rather than an array. They fail at different depths, yet each message must begin with the
    // file's path.
    for (const char* text : {"{\"dataList\":[", R"({"dataList":[{"level":"one"}]})", R"({"dataList":{}})"}) {
        {
            std::ofstream out(dir / "translate.json");
            out << text;
        }
        try {
            RawLevelTranslator::WriteTileMaps(dir / "translate.json", dir / "out");
            FAIL() << text;
        } catch (const RawTranslateError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(dir / "translate.json", 0), 0u) << e.what();
        }
    }
}

#ifdef TESSERA_LAB
namespace {

// What one run of the program left behind; status is its exit code, or -1 if it did not exit
// normally, as when a signal ended it.
struct LabRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the program through the shell with its two output streams sent to files in dir, then reads
// them back. args is pasted in as it stands, so callers put their own quotes round paths.
LabRun RunLab(const TempFolder& dir, const std::string& args) {
    std::string command = std::string(TESSERA_LAB) + " translate " + args + " >'" + (dir / "stdout") +
                          "' 2>'" + (dir / "stderr") + "'";
    int status = std::system(command.c_str());
    LabRun run;
    // std::system returns a wait status, not the exit code, so it has to be unpacked before it can
    // be compared with 1 or 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = RawLevelTranslator::ReadFile(dir / "stdout");
    run.err = RawLevelTranslator::ReadFile(dir / "stderr");
    return run;
}

}  // namespace

TEST(LabTranslate, PrintsASummaryOfTheWrittenMaps) {
    TempFolder dir;
    LabRun run = RunLab(
        dir, kFixtures + "two_levels.txt --json '" + (dir / "t.json") + "' --out '" + (dir / "out") + "'");
    // Level 7 has 16 tiles and level 12 has 5: neither is a multiple of three, so the maps are
    // written but reported as not playable.
    EXPECT_EQ(run.status, 1) << run.err;
    auto summary = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(summary["levels"].size(), 2u);
    EXPECT_EQ(summary["levels"][0]["level"], 7);
    EXPECT_EQ(summary["levels"][0]["totalTile"], 16);
    EXPECT_EQ(summary["levels"][0]["playable"], false);
    EXPECT_EQ(summary["playable"], false);
    // Exit status 1 still means that the files are there, unlike 2 in the test below.
    EXPECT_TRUE(std::filesystem::exists(dir / "out/12.json"));
}

TEST(LabTranslate, BadLineIsOneStderrLineWithExitTwo) {
    TempFolder dir;
    {
        std::ofstream out(dir / "raw.txt");
        out << "level: 1\nwidth: 2\nheight: 1\nnumberOfType: 1\nlayerData: [\n\"0,zero\",\n]\n";
    }
    LabRun run = RunLab(
        dir, "'" + (dir / "raw.txt") + "' --json '" + (dir / "t.json") + "' --out '" + (dir / "out") + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    // Exactly one line break means one message on one line, with nothing before or after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("line 6: \"zero\" is not an integer: \"0,zero\","), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "t.json"));
}

TEST(LabTranslate, MissingOptionIsAUsageError) {
    TempFolder dir;
    // --json is left out; the status is the same 2 that a bad input line gives.
    EXPECT_EQ(RunLab(dir, "translate_me.txt --out x").status, 2);
}
#endif
