// The map generator's scene: the grid in the world between two bars of controls.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "board/MapDimension.h"
#include "content/TileSetDataList.h"
#include "engine/DataFolder.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "tools/designer/DesignerOptions.h"
#include "tools/designer/DesignerScenes.h"
#include "tools/designer/DesignerUi.h"
#include "tools/designer/GenMapController.h"
#include "tools/designer/GridTouchZone.h"
#include "tools/designer/LayerDataSource.h"
#include "tools/designer/SwitchButton.h"
#include "tools/designer/UIBottomLayer.h"
#include "ui_kit/PopupController.h"

using namespace engine;
using namespace DesignerUi;

namespace {

// The smallest tile set the game ships: every theme must be able to deal the level.
int32_t SmallestTileSet() {
    namespace fs = std::filesystem;
    // Zero stands for "no usable set yet" and is also the result when the folder is missing or
    // holds no set that parses. The caller stores it in the model's pictureLimit as it is.
    int32_t smallest = 0;
    std::error_code ec;
    // The error_code forms of the constructor and increment report a missing or unreadable folder
    // through ec instead of throwing, so the scan just ends and the smallest count found so far is
    // returned.
    for (fs::directory_iterator it(fs::path(Resources::Root()) / "tilesets", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // LoadText is given the name without its extension, so tilesets/fruit.json is asked for as
        // tilesets/fruit.
        auto text = Resources::LoadText("tilesets/" + it->path().stem().string());
        std::string error;
        auto set = text ? TileSetDataList::FromJsonText(*text, &error) : std::nullopt;
        // A file that fails to load or parse is passed over, and so is a set without tiles: its
        // count of 0 would be taken for "nothing found yet" and wipe out the minimum reached
        // before it.
        if (!set || set->tiles.empty()) continue;
        const auto count = static_cast<int32_t>(set->tiles.size());
        // The first usable set is taken as it is, since a plain minimum against the starting 0
        // would stay 0. Counts of 42, 36 and 40 give 42, then 36, then 36.
        smallest = smallest == 0 ? count : std::min(smallest, count);
    }
    return smallest;
}

// Sixteen tints far enough apart that neighbouring layers never look alike.
const Color LAYER_TINTS[] = {
    {0.45f, 0.72f, 1.00f}, {0.52f, 0.88f, 0.46f}, {1.00f, 0.70f, 0.32f}, {1.00f, 0.52f, 0.72f},
    {0.72f, 0.58f, 1.00f}, {0.36f, 0.88f, 0.82f}, {1.00f, 0.90f, 0.38f}, {1.00f, 0.46f, 0.42f},
    {0.78f, 0.96f, 0.36f}, {0.52f, 0.56f, 1.00f}, {1.00f, 0.80f, 0.64f}, {0.50f, 0.94f, 1.00f},
    {0.96f, 0.48f, 0.96f}, {0.84f, 0.82f, 0.48f}, {1.00f, 0.62f, 0.52f}, {0.62f, 1.00f, 0.78f},
};

// Wraps around the table, so layer 16 gets the tint of layer 0 again. The board views and the
// buttons of the layer bar both take their colour from here, which keeps a button matched to its
// tiles.
Color TintOf(int layer) { return LAYER_TINTS[static_cast<size_t>(layer) % std::size(LAYER_TINTS)]; }

// Builds a button anchored to the top centre of its parent and puts a SwitchButton on the same
// node. The listener keeps the raw controller pointer and the member function by value, so the
// controller has to live as long as the button can be clicked.
SwitchButton* AddSwitch(Node* parent, GenMapController* c, const std::string& name,
                        const std::string& caption, Vector2 position, Vector2 size,
                        void (GenMapController::*handler)()) {
    Button* button = AddButton(parent, name, caption, {0.5f, 1}, position, size);
    button->AddListener([c, handler] { (c->*handler)(); });
    auto* sw = button->GetNode()->AddComponent<SwitchButton>();
    // The switch works on the button's own picture and caption, so these links must be made after
    // AddButton has created them.
    sw->imgSwitch = button->GetNode()->GetComponent<Image>();
    sw->caption = Caption(button);
    sw->activeColor = ACCENT;
    sw->inactiveColor = NEUTRAL;
    return sw;
}

// For buttons the controller has no field for: the button is wired to its handler and the pointer
// is dropped. Where the controller needs the button later, as with Undo and Redo, AddButton is
// called directly.
void AddAction(Node* parent, GenMapController* c, const std::string& name, const std::string& caption,
               Vector2 anchor, Vector2 position, Vector2 size, Color color,
               void (GenMapController::*handler)()) {
    AddButton(parent, name, caption, anchor, position, size, color)->AddListener([c, handler] {
        (c->*handler)();
    });
}

// Creates the camera, the board plate, the grid lines and one view component per model layer, and
// hands their pointers to the controller. The board is centred on the origin and spans -half to
// +half both ways.
void BuildWorld(Node* root, GenMapController* c) {
    Node* camNode = root->CreateChild("Main Camera");
    c->camera = camNode->AddComponent<Camera>();
    c->camera->isMain = true;
    c->camera->backgroundColor = BACKGROUND;

    constexpr float half = MapDimension::HalfSize;
    constexpr float span = 2 * half;
    Node* board = root->CreateChild("Board");
    auto* plate = board->CreateChild("Plate")->AddComponent<Sprite>();
    plate->SetPicture("ui/round_rect");
    plate->size = {span + 0.5f, span + 0.5f};
    plate->pixelsPerUnit = 40;
    plate->SetBorder(24, 24, 24, 24);
    plate->color = PANEL;
    // The plate's -100 lies below the -50 of the grid lines, so the lines are drawn over it.
    plate->orderInLayer = -100;

    c->grid = board->CreateChild("Grid");
    for (int i = 0; i <= MapDimension::GridSize; ++i) {
        // Every second line is a tile's edge from the top-left corner; the others are the
        // half-tile steps that let layers sit offset.
        const Color line = i % 2 == 0 ? Color(1, 1, 1, 0.16f) : Color(1, 1, 1, 0.06f);
        // The same offset serves as x for the vertical line and y for the horizontal one, starting
        // at -half and moving one cell per step.
        const float at = -half + MapDimension::CellSize * static_cast<float>(i);
        Node* v = c->grid->CreateChild("Vertical");
        v->localPosition = {at, 0};
        auto* vs = v->AddComponent<Sprite>();
        vs->SetPicture("ui/white");
        vs->size = {0.05f, span};
        vs->color = line;
        vs->orderInLayer = -50;
        c->verticalLines.push_back(vs);
        Node* h = c->grid->CreateChild("Horizontal");
        h->localPosition = {0, at};
        auto* hs = h->AddComponent<Sprite>();
        hs->SetPicture("ui/white");
        hs->size = {span, 0.05f};
        hs->color = line;
        hs->orderInLayer = -50;
        c->horizontalLines.push_back(hs);
    }

    // Position k in layerDataSources is the layer index; only the node name counts from 1. The
    // index and tint have to be set before tiles are spawned, because SpawNewTile picks the
    // drawing layer from layerIndex and Paint reads tint.
    for (int k = 0; k < c->model.LayerCount(); ++k) {
        Node* layerNode = board->CreateChild("Layer " + std::to_string(k + 1));
        auto* layer = layerNode->AddComponent<LayerDataSource>();
        layer->layerIndex = k;
        layer->tint = TintOf(k);
        c->layerDataSources.push_back(layer);
    }
}

// Back and the title hang from the left edge, Load, Save and Play from the right, and the rest
// from the top centre, so the outer groups follow the canvas edges when its width changes.
// Negative y runs downwards from the top.
void BuildTopBar(Node* canvas, GenMapController* c) {
    AddAction(canvas, c, "ButtonBack", "Back", {0, 1}, {95, -62}, {150, 86}, NEUTRAL,
              &GenMapController::OnButtonBackClicked);
    Label* title = AddText(canvas, "Title", "Map Generator", 50, TEXT, {0, 1}, {350, -62}, {320, 86}, true);
    title->font = TITLE_FONT;
    AddAction(canvas, c, "ButtonLoad", "Load", {1, 1}, {-470, -62}, {170, 86}, NEUTRAL,
              &GenMapController::OnButtonLoadClicked);
    AddAction(canvas, c, "ButtonSave", "Save", {1, 1}, {-285, -62}, {170, 86}, ACCENT,
              &GenMapController::OnButtonSaveClicked);
    AddAction(canvas, c, "ButtonPlay", "Play", {1, 1}, {-100, -62}, {170, 86}, Color(0.25f, 0.62f, 0.38f, 1),
              &GenMapController::OnButtonPlayClicked);

    // Five tools stand 205 apart, which leaves 15 between neighbours 190 wide. A wider tool needs
    // new x positions for the whole row.
    const Vector2 tool{190, 88};
    c->btnSpaw =
        AddSwitch(canvas, c, "ButtonSpaw", "Add", {-410, -175}, tool, &GenMapController::OnButtonSpawClicked);
    c->btnErase = AddSwitch(canvas, c, "ButtonErase", "Erase", {-205, -175}, tool,
                            &GenMapController::OnButtonEraseClicked);
    c->btnUndo = AddButton(canvas, "ButtonUndo", "Undo", {0.5f, 1}, {0, -175}, tool);
    c->btnUndo->AddListener([c] { c->OnButtonUndoClicked(); });
    c->btnRedo = AddButton(canvas, "ButtonRedo", "Redo", {0.5f, 1}, {205, -175}, tool);
    c->btnRedo->AddListener([c] { c->OnButtonRedoClicked(); });
    AddAction(canvas, c, "ButtonCleanAll", "Clean layer", {0.5f, 1}, {410, -175}, tool,
              Color(0.55f, 0.27f, 0.27f, 1), &GenMapController::OnButtonCleanAllClicked);

    const Vector2 view{240, 88};
    c->btnHideGrid = AddSwitch(canvas, c, "ButtonHideGridClick", "Hide grid", {-382, -283}, view,
                               &GenMapController::OnButtonHideGridClick);
    // The caption names what the next press will do: while the switch is active the grid is
    // hidden, so it reads "Show grid". The inactive text repeats the caption given at creation,
    // matching hideGrid starting as false. The two switches below follow the same rule.
    c->btnHideGrid->activeText = "Show grid";
    c->btnHideGrid->inactiveText = "Hide grid";
    c->btnHideAbove = AddSwitch(canvas, c, "ButtonHideAbove", "Hide above", {-127, -283}, view,
                                &GenMapController::OnButtonHideAboveClicked);
    c->btnHideAbove->activeText = "Show above";
    c->btnHideAbove->inactiveText = "Hide above";
    c->btnHideBelow = AddSwitch(canvas, c, "ButtonHideBelow", "Hide below", {127, -283}, view,
                                &GenMapController::OnButtonHideBelowClicked);
    c->btnHideBelow->activeText = "Show below";
    c->btnHideBelow->inactiveText = "Hide below";
    AddAction(canvas, c, "ButtonInfo", "Info", {0.5f, 1}, {382, -283}, view, NEUTRAL,
              &GenMapController::OnButtonInfoClicked);

    c->lbTotalTiles = AddText(canvas, "TotalTiles", "", 42, TEXT, {0.5f, 1}, {0, -360}, {1000, 56});
    c->lbValidity = AddText(canvas, "Validity", "", 34, GOOD, {0.5f, 1}, {0, -410}, {1000, 46});
    c->lbWinnable = AddText(canvas, "Winnable", "", 30, MUTED, {0.5f, 1}, {0, -452}, {1000, 40});
}

// Adds one slot per model layer, eight to a row, measured from the bottom centre of the canvas.
// Slots go into uiBottomLayers in layer order, parallel to layerDataSources.
void BuildLayerBar(Node* canvas, GenMapController* c) {
    const int perRow = 8;
    for (int k = 0; k < c->model.LayerCount(); ++k) {
        const int row = k / perRow, column = k % perRow;
        // Columns run from -455 to 455, symmetric about the centre. Layer index 10 is row 1,
        // column 2, so it lands at x = -455 + 260 = -195 and y = 360 - 125 = 235. A third row,
        // needed from 17 layers on, would sit at y = 110 and run into the shortcuts text at 90.
        const Vector2 at{-455.0f + 130.0f * static_cast<float>(column),
                         360.0f - 125.0f * static_cast<float>(row)};
        Node* slot =
            UiBuilder::AddPanel(canvas, "Layer Slot " + std::to_string(k + 1), {0.5f, 0}, at, {124, 116});
        Image* focus = UiBuilder::AddImage(slot, "Focus", "ui/frame", {0.5f, 0.5f}, {0, 0}, {124, 116}, TEXT);
        focus->SetBorder(20, 20, 20, 20);
        focus->borderScale = 0.8f;
        // The focus frame is larger than the button and purely decorative, so it is kept out of
        // touch handling.
        focus->raycastTarget = false;
        Color tint = TintOf(k);
        Button* button = UiBuilder::AddButton(slot, "Layer_" + std::to_string(k + 1), "ui/round_rect",
                                              {0.5f, 0.5f}, {0, 0}, {104, 96});
        Image* face = button->GetNode()->GetComponent<Image>();
        face->SetBorder(24, 24, 24, 24);
        face->borderScale = 0.6f;
        // The tile tint darkened to 62 percent, so a red of 0.45 becomes 0.279.
        face->color = Color(tint.r * 0.62f, tint.g * 0.62f, tint.b * 0.62f, 1);
        auto* ui = slot->AddComponent<UIBottomLayer>();
        ui->layerIndex = k;
        ui->button = button;
        ui->bgRect = focus;
        ui->lbNumber = AddText(button->GetNode(), "Number", std::to_string(k + 1), 44, TEXT, {0.5f, 0.5f},
                               {0, 14}, {96, 52});
        ui->lbCount = AddText(button->GetNode(), "Count", "-", 28, Color(1, 1, 1, 0.8f), {0.5f, 0.5f},
                              {0, -26}, {96, 36});
        // Comes after the component's links are filled in. Slots are all built unfocused, whatever
        // layer the controller starts on.
        ui->SetFocus(false);
        // k is captured by value, so each button keeps its own zero-based index; a reference to
        // the loop variable would dangle once the loop ends.
        button->AddListener([c, k] { c->OnLayerSelected(k); });
        c->uiBottomLayers.push_back(ui);
    }
    AddText(canvas, "Shortcuts",
            "Keys: 1-9, 0 layers · Up/Down layer · A add · E erase · Z undo · Y redo · G grid · right button "
            "erases",
            27, MUTED, {0.5f, 0}, {0, 90}, {1040, 44});
}

// A popup panel: hidden at scale 0 until PopupController shows it.
Node* AddPanelBox(Node* canvas, const std::string& name, Vector2 position, Vector2 size) {
    Image* box = AddBox(canvas, name, {0.5f, 0.5f}, position, size, PANEL);
    // Whoever opens the panel has to undo both states, the zero scale and the inactive node.
    box->GetNode()->localScale = {0, 0};
    box->GetNode()->SetActive(false);
    return box->GetNode();
}

// Builds the touch blocker and the info, file and confirm panels. It needs mapsFolder to be set
// already and leaves the panels hidden, with their changing parts stored in the controller.
void BuildPanels(Node* canvas, GenMapController* c) {
    c->pnlBlockTouch = PopupController::Create(canvas)->panelBlockTouch;

    c->pnlInfo = AddPanelBox(canvas, "PanelInfo", {0, 200}, {820, 560});
    AddText(c->pnlInfo, "Title", "Map info", 52, TEXT, {0.5f, 1}, {0, -70}, {700, 70});
    AddText(c->pnlInfo, "PicturesLabel", "Pictures", 38, MUTED, {0, 1}, {220, -170}, {340, 60}, true);
    c->txtTotalMonster = AddField(c->pnlInfo, "TotalMonster", "10", {1, 1}, {-200, -170}, {320, 84});
    AddText(c->pnlInfo, "RepeatLabel", "Repeat", 38, MUTED, {0, 1}, {220, -280}, {340, 60}, true);
    c->txtRepeat = AddField(c->pnlInfo, "Repeat", "4", {1, 1}, {-200, -280}, {320, 84});
    AddAction(c->pnlInfo, c, "ButtonCancel", "Cancel", {0.5f, 0}, {-170, 80}, {280, 96}, NEUTRAL,
              &GenMapController::OnButtonCancelClicked);
    AddAction(c->pnlInfo, c, "ButtonOk", "OK", {0.5f, 0}, {170, 80}, {280, 96}, ACCENT,
              &GenMapController::OnButtonOkClicked);

    c->pnlSaveMap = AddPanelBox(canvas, "PanelSaveMap", {0, 370}, {900, 820});
    // One panel serves both saving and loading, which is why its title is kept in a controller
    // field.
    c->lbSaveTitle = AddText(c->pnlSaveMap, "Title", "Save map as", 52, TEXT, {0.5f, 1}, {0, -70}, {780, 70});
    // The folder text is put together once, here, so a later change of mapsFolder does not reach
    // this label.
    AddText(c->pnlSaveMap, "Folder", "in " + c->mapsFolder, 30, MUTED, {0.5f, 1}, {0, -140}, {800, 50});
    c->txtSavePath =
        AddField(c->pnlSaveMap, "SavePath", "file name, e.g. level_12.json", {0.5f, 1}, {0, -240}, {800, 96});
    c->txtSavePath->characterLimit = 120;
    c->lbFileList = AddText(c->pnlSaveMap, "FileListTitle", "", 32, MUTED, {0.5f, 1}, {0, -340}, {800, 50});
    // A fixed pool of buttons is made up front, blank and inactive, and button i reports index i
    // of the list.
    for (int i = 0; i < GenMapController::LISTED_FILES; ++i) {
        // Two columns, with the integer division i / 2 giving the row: i = 3 lands at x = 200, y =
        // -420 - 86 = -506. Six files fill three rows; a seventh would start a row at -678 and
        // overlap Cancel and OK, which sit at -740 in this panel 820 high.
        const Vector2 at{i % 2 == 0 ? -200.0f : 200.0f, -420.0f - 86.0f * static_cast<float>(i / 2)};
        Button* file = AddButton(c->pnlSaveMap, "MapFile", "", {0.5f, 1}, at, {390, 74}, NEUTRAL, 32);
        file->AddListener([c, i] { c->OnMapFileSelected(i); });
        file->GetNode()->SetActive(false);
        c->fileButtons.push_back(file);
    }
    AddAction(c->pnlSaveMap, c, "ButtonSaveCancel", "Cancel", {0.5f, 0}, {-190, 80}, {300, 96}, NEUTRAL,
              &GenMapController::OnButtonSaveCancelClicked);
    AddAction(c->pnlSaveMap, c, "ButtonSaveOk", "OK", {0.5f, 0}, {190, 80}, {300, 96}, ACCENT,
              &GenMapController::OnButtonSaveOkClicked);

    c->pnlConfirm = AddPanelBox(canvas, "PanelConfirm", {0, -300}, {880, 440});
    c->lbConfirm = AddText(c->pnlConfirm, "Question", "", 40, TEXT, {0.5f, 1}, {0, -130}, {780, 170});
    // The question is filled in later and its length varies, so it may break over several lines
    // within the 780 x 170 box.
    c->lbConfirm->wrap = true;
    AddAction(c->pnlConfirm, c, "ButtonConfirmNo", "Cancel", {0.5f, 0}, {-190, 80}, {300, 96}, NEUTRAL,
              &GenMapController::OnButtonConfirmNoClicked);
    AddAction(c->pnlConfirm, c, "ButtonConfirmYes", "Replace", {0.5f, 0}, {190, 80}, {300, 96},
              Color(0.70f, 0.30f, 0.28f, 1), &GenMapController::OnButtonConfirmYesClicked);
}

}  // namespace

// The order matters: the controller comes first because the builders write into it, and mapsFolder
// is set before BuildPanels prints it. The world and the layer bar both loop over the model's
// LayerCount, so views and slots agree in number.
void DesignerScenes::BuildMapGenerator(Node* root) {
    Node* controllerNode = root->CreateChild("GenMapController");
    auto* c = controllerNode->AddComponent<GenMapController>();
    const DesignerOptions& options = DesignerOptions::Current();
    // A folder given in the options wins; an empty one falls back to "maps" inside the data
    // folder.
    c->mapsFolder = options.mapsDir.empty() ? DataFolder::Join("maps") : options.mapsDir;
    c->model.pictureLimit = SmallestTileSet();

    BuildWorld(root, c);
    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");
    Node* zone = UiBuilder::AddPanel(canvas, "GridTouchZone", {0.5f, 0.5f}, {0, 0}, {960, 960});
    // The alpha of 0 makes the touch zone invisible, so the board behind the canvas shows through
    // it.
    zone->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    zone->AddComponent<GridTouchZone>()->controller = c;
    BuildTopBar(canvas, c);
    BuildLayerBar(canvas, c);
    BuildPanels(canvas, c);

    // Only stored here, with nothing loaded yet; it is empty when the options name no map.
    c->startMap = options.map;
}
