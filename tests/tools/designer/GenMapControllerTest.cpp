/*
 * Drives the map drawing scene as a user would, with taps, drags, keys and button presses, then
 * checks the model, the labels, the panels and the files on disk. The fixture opens the scene
 * afresh for each test and keeps its controller in c. Input takes effect as the engine steps, so
 * the helpers step after each press and release, and tests that depend on time step the clock
 * themselves. Tiles cover two by two cells, which is why neighbours are drawn two columns apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DesignerSceneFixture.h"
#include "board/TileMap.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFocus.h"
#include "tools/designer/GenMapController.h"
#include "tools/designer/LayerDataSource.h"
#include "ui_kit/PopupController.h"

using namespace engine;

namespace {

// Reads bytes unchanged; a file that cannot be opened gives an empty string, which then fails to
// parse as a map.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

class GenMapControllerTest : public DesignerSceneFixture {
  protected:
    // The base must be set up before a scene can open. A failed assertion here keeps the test body
    // from running with a null c.
    void SetUp() override {
        DesignerSceneFixture::SetUp();
        Open(DesignerScenes::MAP_GENERATOR);
        c = Get<GenMapController>("GenMapController");
        ASSERT_NE(c, nullptr);
    }
    // The reference-canvas point at the centre of a grid cell (what a script taps).
    static Vector2 CellPoint(int row, int column) {
        // This comes to 33.75 per cell. Cells run from 0 to 27, so 13.5 is the middle of the grid
        // and lands on (540, 960); column 6 lies at 540 - 7.5 * 33.75 = 286.875.
        const float perCell = 1080.0f * 0.64f / 20.48f;
        return {540 + (static_cast<float>(column) - 13.5f) * perCell,
                960 + (static_cast<float>(row) - 13.5f) * perCell};
    }
    // Press and release get a step each, so the scene sees them as separate events.
    void TapCell(int row, int column, int pointer = -1) {
        Vector2 p = CellPoint(row, column);
        Down(p.x, p.y, pointer);
        Step();
        Up(p.x, p.y, pointer);
        Step();
    }
    void DrawRow(int row, int from, int count) {
        for (int i = 0; i < count; ++i) TapCell(row, from + 2 * i);
    }
    // Belongs to the open scene, so it is not to be used once a test has left that scene.
    GenMapController* c = nullptr;
};

TEST_F(GenMapControllerTest, TapsAndDragsDrawOnTheCurrentLayerAndShowTheCount) {
    TapCell(4, 6);
    // The first tile covers rows 4 and 5 and columns 6 and 7, so this tap falls on its last cell.
    TapCell(5, 7);   // overlaps: refused
    TapCell(27, 3);  // a tile there would leave the grid
    EXPECT_EQ(c->model.TotalTiles(), 1);
    EXPECT_EQ(c->model.Layer(0).arrayTile.at(0).cellIndex, 4 * 28 + 6);
    EXPECT_EQ(c->layerDataSources[0]->keyValues.size(), 1u);

    // A quick drag across the grid leaves an unbroken trail, undone as one stroke.
    Vector2 a = CellPoint(10, 0), b = CellPoint(10, 11);
    Down(a.x, a.y);
    Step();
    // One move jumps eleven columns, so the cells between have to be filled in. Tiles fit at
    // columns 0, 2, 4, 6, 8 and 10, and those six with the first tile make 7.
    Move(b.x, b.y);
    Step();
    Up(b.x, b.y);
    Step();
    EXPECT_EQ(c->model.LayerTileCount(0), 7);
    EXPECT_NE(Get<Label>("TotalTiles")->text.find("Tiles 7"), std::string::npos);
    Press("ButtonUndo");
    EXPECT_EQ(c->model.TotalTiles(), 1);
    EXPECT_EQ(c->layerDataSources[0]->keyValues.size(), 1u);

    // The right button erases whatever the mode.
    TapCell(5, 7, -2);
    EXPECT_EQ(c->model.TotalTiles(), 0);
}

TEST_F(GenMapControllerTest, LayerKeysAndHideSwitchesShowTheRightLayers) {
    TapCell(2, 2);
    // Keys and button names count layers from one, the index from zero.
    EventSystem::Key("3");
    Step();
    EXPECT_EQ(c->currentLayerIndex, 2);
    TapCell(2, 2);  // another layer: the same cells are free
    EXPECT_EQ(c->model.LayerTileCount(2), 1);
    Press("ButtonHideBelow");
    EXPECT_FALSE(c->layerDataSources[0]->GetNode()->ActiveSelf());
    EXPECT_TRUE(c->layerDataSources[2]->GetNode()->ActiveSelf());
    // Hiding is relative to the current layer, so moving down to the lowest brings it back into
    // view.
    Press("Layer_1");
    EXPECT_EQ(c->currentLayerIndex, 0);
    EXPECT_TRUE(c->layerDataSources[0]->GetNode()->ActiveSelf());
    EXPECT_TRUE(c->layerDataSources[2]->GetNode()->ActiveSelf());
    Press("ButtonHideAbove");
    EXPECT_FALSE(c->layerDataSources[2]->GetNode()->ActiveSelf());
    Press("ButtonHideGridClick");
    EXPECT_FALSE(c->grid->ActiveSelf());
    // Two tiles, and an empty layer between them: the live check says what to fix first.
    EXPECT_NE(Get<Label>("Validity")->text.find("2 tiles: add 1 or remove 2"), std::string::npos);
    EXPECT_NE(Get<Label>("Validity")->text.find("layer 2 is empty"), std::string::npos);
}

TEST_F(GenMapControllerTest, UndoAndRedoChordsWorkAndLayerArrowsLeaveTheButtonsFocusAlone) {
    TapCell(2, 2);
    ASSERT_EQ(c->model.TotalTiles(), 1);
    const struct {
        // The steps share one history, so their order matters: each undo needs the tile that the
        // redo before it put back.
        const char* key;
        int tiles;
    } steps[] = {{"Ctrl+Z", 0}, {"Ctrl+Y", 1}, {"Z", 0}, {"Ctrl+Shift+Z", 1}};
    for (const auto& s : steps) {
        EventSystem::Key(s.key);
        Step();
        EXPECT_EQ(c->model.TotalTiles(), s.tiles) << s.key;
    }
    const int layer = c->currentLayerIndex;
    EventSystem::Key("Up");
    Step();
    EXPECT_EQ(c->currentLayerIndex, layer + 1);
    // The arrow changes the layer and must not also move the focus onto a button.
    EXPECT_EQ(engine::UiFocus::Current(), nullptr);
}

TEST_F(GenMapControllerTest, SaveNeedsAMultipleOfThreeAndOverwritingAsksFirst) {
    // Four tiles leave a remainder of 1, so saving is refused before the panel opens; two more at
    // columns 10 and 12 make six.
    DrawRow(3, 2, 4);
    Press("ButtonSave");
    EXPECT_EQ(c->Message(), "TOTAL MONSTER DEVIDE BY 3 NOT EQUAL ZERO!!!");
    EXPECT_FALSE(PopupController::IsPopupOpen(c->pnlSaveMap));
    DrawRow(3, 10, 2);
    Press("ButtonSave");
    ASSERT_TRUE(PopupController::IsPopupOpen(c->pnlSaveMap));
    c->txtSavePath->SetText("level_a");
    Press("ButtonSaveOk");
    const std::string path = data + "/maps/level_a.json";
    std::string error;
    auto saved = TileMap::LoadPlayable(ReadAll(path), path, &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->totalTile, 6);
    EXPECT_FALSE(c->PanelOpen());
    engine_.StepSeconds(0.4);  // the panel scales away before the grid takes taps again

    TapCell(20, 20);
    TapCell(20, 22);
    TapCell(20, 24);
    Press("ButtonSave");
    // The name typed earlier is still in the field, so this save meets the existing file.
    // Answering no leaves the save panel open, which lets the next press try again.
    Press("ButtonSaveOk");
    ASSERT_TRUE(PopupController::IsPopupOpen(c->pnlConfirm));
    Press("ButtonConfirmNo");
    EXPECT_EQ(TileMap::FromJsonText(ReadAll(path), &error)->totalTile, 6);
    Press("ButtonSaveOk");
    Press("ButtonConfirmYes");
    EXPECT_EQ(TileMap::FromJsonText(ReadAll(path), &error)->totalTile, 9);
    EXPECT_FALSE(c->PanelOpen());
}

TEST_F(GenMapControllerTest, BadNamesAndBadFilesLeaveTheDrawingAsItWas) {
    DrawRow(1, 1, 3);
    std::filesystem::create_directories(data + "/maps");
    // The unnamed stream closes at the end of this statement, so the cut-off file is complete on
    // disk before the panel tries to load it.
    std::ofstream(data + "/maps/broken.json") << "{\"layers\":[{";
    Press("ButtonLoad");
    for (const char* typed : {"", "../secret", "broken"}) {
        c->txtSavePath->SetText(typed);
        Press("ButtonSaveOk");
        EXPECT_EQ(c->model.TotalTiles(), 3) << typed;
        EXPECT_TRUE(PopupController::IsPopupOpen(c->pnlSaveMap)) << typed;
    }
    // The message comes from the last name tried. It shows the file name alone, while the log has
    // the full path.
    EXPECT_EQ(c->Message().rfind("Oops... broken.json: ", 0), 0u) << c->Message();
    EXPECT_TRUE(Log::Contains(data + "/maps/broken.json: ")) << "the log keeps the whole path";
    EXPECT_FALSE(std::filesystem::exists(data + "/secret.json"));
}

TEST_F(GenMapControllerTest, ASavedMapLoadsBackOnTheSameLayers) {
    DrawRow(5, 4, 3);
    Press("Layer_2");
    DrawRow(6, 5, 3);
    Press("ButtonSave");
    c->txtSavePath->SetText("two_layers.json");
    Press("ButtonSaveOk");
    const std::string first = ReadAll(data + "/maps/two_layers.json");
    // Each layer is chosen and cleared in turn, so the tiles found later can only come from the
    // file.
    Press("ButtonCleanAll");
    Press("Layer_1");
    Press("ButtonCleanAll");
    ASSERT_EQ(c->model.TotalTiles(), 0);
    Press("ButtonLoad");
    // An empty field shows that the name checked below was filled in by picking from the list.
    c->txtSavePath->SetText("");
    Press("MapFile");  // the folder's maps are listed in the panel
    EXPECT_EQ(c->txtSavePath->Text(), "two_layers.json");
    Press("ButtonSaveOk");
    EXPECT_EQ(c->model.LayerTileCount(0), 3);
    EXPECT_EQ(c->model.LayerTileCount(1), 3);
    EXPECT_EQ(c->layerDataSources[1]->keyValues.size(), 3u);
    EXPECT_NE(Get<Label>("TotalTiles")->text.find("Tiles 6"), std::string::npos);
    EXPECT_EQ(c->model.BuildTileMap().ToJsonText(), first);
}

TEST_F(GenMapControllerTest, InfoPanelKeepsThePictureCountWhenOnlyTheRepeatIsBad) {
    Press("ButtonInfo");
    // Spaces round the number are accepted. The picture count is stored before the repeat is
    // parsed, so it stays at 12 when the repeat fails, and the panel stays open for a correction.
    c->txtTotalMonster->SetText(" 12 ");
    c->txtRepeat->SetText("four");
    Press("ButtonOk");
    EXPECT_EQ(c->model.totalMonster, 12);
    EXPECT_TRUE(PopupController::IsPopupOpen(c->pnlInfo));
    EXPECT_TRUE(Log::Contains("PARSE REPEAT ERROR"));
    c->txtTotalMonster->SetText("x");
    Press("ButtonOk");
    EXPECT_TRUE(Log::Contains("PARSE MONSTER ERROR"));
    EXPECT_EQ(c->model.totalMonster, 12);
    Press("ButtonCancel");
    EXPECT_FALSE(c->PanelOpen());
}

TEST_F(GenMapControllerTest, LeavingWithUnsavedChangesAsks) {
    TapCell(0, 0);
    Press("ButtonBack");
    ASSERT_TRUE(PopupController::IsPopupOpen(c->pnlConfirm));
    Press("ButtonConfirmNo");
    EXPECT_EQ(Scenes::CurrentName(), DesignerScenes::MAP_GENERATOR);
    // Answering no keeps the changes unsaved, so going back asks again.
    Press("ButtonBack");
    Press("ButtonConfirmYes");
    // The scene change needs a further step before the new name shows.
    Step();
    EXPECT_EQ(Scenes::CurrentName(), DesignerScenes::START);
}

TEST_F(GenMapControllerTest, WinnabilityIsEstimatedOnceTheDrawingRests) {
    DrawRow(4, 4, 3);
    engine_.StepSeconds(0.2);
    TapCell(8, 4);  // an edit before the estimate starts puts it off again
    DrawRow(8, 6, 2);
    auto* winnable = Get<Label>("Winnable");
    // The edits started the wait again, so no result may show yet although the drawing now holds
    // six tiles.
    EXPECT_EQ(winnable->text.find("of 20 deals"), std::string::npos) << winnable->text;
    engine_.StepSeconds(0.4);
    // The estimate is spread over steps; SEEDS + 1 of them are enough for it to finish.
    Step(WinnabilityEstimate::SEEDS + 1);
    EXPECT_TRUE(c->Estimate().Finished());
    EXPECT_EQ(winnable->text, "Winnable without boosters: 20 of 20 (100%), greedy 100%, random 100%");
    TapCell(20, 20);  // seven tiles: no estimate for a map the game cannot play
    EXPECT_EQ(winnable->text, "");
}
