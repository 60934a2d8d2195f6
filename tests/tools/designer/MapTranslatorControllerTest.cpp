/*
 * Runs the map translator scene through its buttons and checks the files, status text and log
 * lines it produces. The first button turns raw level text into an intermediate JSON file, and the
 * second turns that into one map file per level, spread over frames. The second pass therefore
 * needs the first one's output, or a file a test writes in its place. Tests of bad input check
 * that the status names the file concerned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DesignerSceneFixture.h"
#include "board/TileMap.h"
#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "tools/designer/MapTranslatorController.h"

using namespace engine;
namespace fs = std::filesystem;

// Points the scene's three path fields into the fixture's data folder, so a test controls what
// each pass reads and where it writes.
class MapTranslatorControllerTest : public DesignerSceneFixture {
  protected:
    void SetUp() override {
        DesignerSceneFixture::SetUp();
        Open(DesignerScenes::MAP_TRANSLATOR);
        c = Get<MapTranslatorController>("MapTranslatorController");
        ASSERT_NE(c, nullptr);
        raw = data + "/raw.txt";
        json = data + "/mid.json";
        out = data + "/out";
        c->txtFilePath->SetText(raw);
        c->txtTranslatePath->SetText(json);
        c->txtOutFolder->SetText(out);
    }
    // The stream closes at the end of the statement, so the text is on disk before a button is
    // pressed.
    void WriteRaw(const std::string& text) { std::ofstream(raw, std::ios::binary) << text; }
    MapTranslatorController* c = nullptr;
    std::string raw, json, out;
};

TEST_F(MapTranslatorControllerTest, DefaultsLiveInTheDataFolderOffWindows) {
    EXPECT_EQ(MapTranslatorController::DefaultFilePath(), data + "/TEST/levelData.txt");
    EXPECT_EQ(MapTranslatorController::DefaultTranslatePath(), data + "/TEST/translateData.txt");
    EXPECT_EQ(MapTranslatorController::DefaultOutFolder(), data + "/TEST/OutFolder/");
}

TEST_F(MapTranslatorControllerTest, BothPassesWriteOneLevelMapPerFrame) {
    // Called without options, copy_file fails if the target exists, so the raw file must not have
    // been written before this.
    fs::copy_file(std::string(TESSERA_FIXTURES) + "/translate/two_levels.txt", raw);
    Press("ButtonModifyData");
    ASSERT_FALSE(c->StatusIsError()) << c->Status();
    // The second pass reads this file, so the test stops here if the first pass did not produce
    // it.
    ASSERT_TRUE(fs::exists(json));

    // The routine waits a frame, then writes level 7, waits a frame, writes level 12.
    Press("ButtonParseTileMap");
    EXPECT_TRUE(fs::exists(out + "/7.json"));
    EXPECT_FALSE(fs::exists(out + "/12.json"));
    // One frame is the difference between the two levels. Running stays true after the last map is
    // written, and the routine needs further frames to add its closing line.
    Step();
    EXPECT_TRUE(fs::exists(out + "/12.json"));
    EXPECT_TRUE(c->Running());
    Step(2);
    EXPECT_FALSE(c->Running());
    EXPECT_EQ(c->Lines().back(), "GEN DATA FINISHED!!!");
    std::string error;
    std::ifstream in(out + "/12.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto map = TileMap::FromJsonText(text, &error);
    ASSERT_TRUE(map) << error;
    // Five is not a multiple of three, so a translated map may hold a count that the map generator
    // would refuse to save.
    EXPECT_EQ(map->totalTile, 5);
}

TEST_F(MapTranslatorControllerTest, ABadRawFileIsShownWithItsLineAndWritesNothing) {
    // Puts known text where the output goes. Finding it unchanged afterwards shows that a failed
    // parse does not even truncate the file.
    std::ofstream(json) << "earlier";
    // The third line has a word where a number belongs, which is the line the status must name.
    WriteRaw("level: 1\nwidth: 2\nheight: two\n");
    Press("ButtonModifyData");
    EXPECT_TRUE(c->StatusIsError());
    EXPECT_NE(c->Status().find(raw), std::string::npos) << c->Status();
    EXPECT_NE(c->Status().find("line 3"), std::string::npos) << c->Status();
    std::ifstream in(json);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "earlier");
}

TEST_F(MapTranslatorControllerTest, BadInputsStopWithAReasonNotACrash) {
    // A huge raw file of one endless line, an intermediate file that is not JSON, an output
    // path that is a file.
    WriteRaw(std::string(10 * 1024 * 1024, '7'));
    Press("ButtonModifyData");
    EXPECT_TRUE(c->StatusIsError());
    EXPECT_NE(c->Status().find("no level"), std::string::npos) << c->Status();
    // Replaces the intermediate file with JSON that stops halfway. The error comes up inside the
    // routine, so frames are stepped before the status is read.
    std::ofstream(json) << "{\"dataList\":[{\"level\":";
    Press("ButtonParseTileMap");
    Step(2);
    EXPECT_FALSE(c->Running());
    EXPECT_NE(c->Status().find(json), std::string::npos) << c->Status();
    // This time the intermediate file is valid, so the only thing left to fail is the output path,
    // which the next statement makes an ordinary file.
    std::ofstream(json) << "{\"dataList\":[{\"level\":1,\"width\":2,\"height\":1,\"numberOfType\":1,"
                           "\"layerData\":[\"0,0\"]}]}";
    std::ofstream(out) << "a file";
    Press("ButtonParseTileMap");
    Step(3);
    EXPECT_TRUE(c->StatusIsError());
    EXPECT_NE(c->Status().find(out), std::string::npos) << c->Status();
}

TEST_F(MapTranslatorControllerTest, LayerSelfTestWritesTheSampleRowsAndOffsets) {
    Press("ButtonParseLayer");
    // A fatal check, because the lines below index up to 5 and would read past the end of a
    // shorter list.
    ASSERT_GE(c->Lines().size(), 6u);
    EXPECT_EQ(c->Lines()[1], "-1, 2, -1, 3, 3, -1");
    EXPECT_EQ(c->Lines()[4], "OFFSET LEFT: 1, OFFSET RIGHT: 1");
    EXPECT_EQ(c->Lines()[5], "OFFSET TOP: 1, OFFSET BOTTOM: 1");
    EXPECT_TRUE(Log::Contains("OFFSET TOP: 1, OFFSET BOTTOM: 1"));
}
