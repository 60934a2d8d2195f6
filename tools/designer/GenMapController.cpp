/*
 * Connects the pointer, keys and buttons of a tile map editor to its model and shows the model's
 * state. Edits go to the model, whose onChange callback passes each tile change on to the layer
 * views; labels, counts and problem marks are refreshed from Update when the revision number has
 * moved. Code that changes something else on show sets shownRevision_ to all ones to force that
 * refresh. A refresh can also restart the win estimate, a coroutine spread over many frames.
 * Saving and playing take a TileMap built from the model, loading puts one into it, and an open
 * popup keeps new strokes from starting.
 */
#include "tools/designer/GenMapController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

#include "board/CellUtil.h"
#include "board/MapDimension.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "tools/designer/DesignerUi.h"
#include "tools/designer/GameLauncher.h"
#include "tools/designer/LayerDataSource.h"
#include "tools/designer/SwitchButton.h"
#include "tools/designer/UIBottomLayer.h"
#include "tools/designer/model/MapFiles.h"
#include "ui_kit/PopupController.h"

using namespace engine;

namespace {

constexpr const char* FAIL_CLIP = "sounds/level_locked_tap";
constexpr const char* SUCCESS_CLIP = "sounds/reward_collected";
constexpr const char* CLICK_CLIP = "sounds/button_click";

// The maps folder is on the file panel already; a toast names the file alone so it stays short.
std::string InFolderTerms(const std::string& error, const std::string& path, const std::string& name) {
    // Swaps a leading full path for the bare file name: with path "/m/a.json", "/m/a.json: cannot
    // write" becomes "a.json: cannot write". An error that does not begin with the path is
    // returned as it is.
    return error.rfind(path, 0) == 0 ? name + error.substr(path.size()) : error;
}

std::string Trim(const std::string& s) {
    // Text of blanks alone gives an empty string; past that test the search from the end is sure
    // to find a character.
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

bool ParseInt(const std::string& text, int32_t* value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    // The whole trimmed text must be the number: "12a" and "+5" fail, "-3" passes. On "12a" the
    // value is already overwritten with 12 when false is returned, so callers must test the result
    // before using it.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), *value);
    return ec == std::errc() && end == t.data() + t.size();
}

bool InGrid(Vector2I cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < MapDimension::GridSize && cell.y < MapDimension::GridSize;
}

void Click() { Audio::PlayEffect(CLICK_CLIP, 0.6f); }

}  // namespace

std::string GenMapController::DrawingLayer(int k) { return SortingLayers::BoardLayer(k); }

void GenMapController::Awake() {
    // From here on every edit the model reports reaches the layer views, so this must be set
    // before the first tile is placed or loaded.
    model.onChange = [this](const MapEditorModel::Change& change) { OnModelChange(change); };
    // The baseline for unsaved changes; a successful save or load moves it to the revision of that
    // moment.
    savedRevision_ = model.Revision();
}

void GenMapController::Start() {
    // No layer is selected yet. With 0 left here, OnLayerSelected(0) would return early and
    // neither focus the button nor place the grid lines.
    currentLayerIndex = -1;
    OnLayerSelected(0);
    btnSpaw->SetActive(actionSelected == ACTION_SPAW_TILE);
    btnErase->SetActive(actionSelected == ACTION_ERASE_TILE);
    btnHideGrid->SetActive(hideGrid);
    btnHideAbove->SetActive(hideLayerAbove);
    btnHideBelow->SetActive(hideLayerBelow);
    FitCamera();
    // Loaded after layer 0 is selected and the switches are set, so the tiles arrive in a view
    // that is ready.
    if (!startMap.empty()) LoadByName(startMap);
    RefreshStatus();
}

void GenMapController::Update() {
    FitCamera();
    GameLauncher::Reap();
    // Compares numbers each frame and rebuilds the labels only on a difference, so several edits
    // within one frame cost one refresh.
    if (model.Revision() != shownRevision_) RefreshStatus();
    // Greyed while there is nothing to go back or forward to; a stroke only counts once it ends.
    if (btnUndo && btnUndo->Interactable() != model.CanUndo()) btnUndo->SetInteractable(model.CanUndo());
    if (btnRedo && btnRedo->Interactable() != model.CanRedo()) btnRedo->SetInteractable(model.CanRedo());
}

void GenMapController::FitCamera() {
    // 20.48 world units (the 17.92-unit grid and a margin) across the reference width; on a
    // wide window the reference height decides, so the grid never leaves the screen.
    if (!camera) return;
    camera->orthographicSize = Canvas::CanvasSize().y * 10.24f / Canvas::REFERENCE_WIDTH;
    // Lines thinner than a pixel vanish on small windows; keep them at least one pixel wide.
    const float thickness = std::max(0.05f, camera->UnitsPerPixel() * 1.1f);
    // Runs every frame, so the lines are touched only when the thickness really changes, as after
    // a window resize. The thickness is 0.05 world units or 1.1 pixels, whichever is larger: at
    // 0.1 units per pixel it is 0.11.
    if (std::fabs(thickness - lineThickness_) < 1e-4f) return;
    lineThickness_ = thickness;
    for (Sprite* line : horizontalLines) line->size.y = thickness;
    for (Sprite* line : verticalLines) line->size.x = thickness;
}

bool GenMapController::PanelOpen() const { return PopupController::AnyPopupOpen(); }

void GenMapController::ShowMessage(const std::string& text, bool bad) {
    message_ = text;
    messageIsError_ = bad;
    PopupController::ShowToastDialog(text, MESSAGE_SECONDS);
}

void GenMapController::Fail(const std::string& text) {
    ShowMessage(text, true);
    Audio::PlayEffect(FAIL_CLIP, 0.7f);
}

// ---- drawing ----

bool GenMapController::EditCell(Vector2I cell, bool erase) {
    // Cells outside the grid are ignored rather than ending the stroke, so a drag may leave the
    // grid and come back in.
    if (!InGrid(cell)) return false;
    return erase ? model.Erase(currentLayerIndex, cell) : model.Spawn(currentLayerIndex, cell);
}

void GenMapController::OnPointerDown(int pointerId, Vector2 screen) {
    if (PanelOpen() || !camera) return;
    // A second pointer pressed during a stroke ends the first one, which keeps each BeginStep
    // paired with its EndStep.
    if (stroking_) OnPointerUp(strokePointer_);
    stroking_ = true;
    strokePointer_ = pointerId;
    // Decided once per stroke, so switching the tool in the middle of a drag does not change what
    // the drag does. Pointer id -2 erases whichever tool is selected.
    strokeErases_ = pointerId == -2 || actionSelected == ACTION_ERASE_TILE;
    model.BeginStep();
    lastPoint_ = camera->ScreenToWorld(screen);
    // The cell under the press is edited at once, so a click without a drag still draws or erases.
    EditCell(CellUtil::WorldPointToCellIndex({lastPoint_.x, lastPoint_.y}), strokeErases_);
}

void GenMapController::OnPointerDrag(int pointerId, Vector2 screen) {
    if (!stroking_ || pointerId != strokePointer_ || !camera) return;
    Vector2 to = camera->ScreenToWorld(screen);
    // A quick drag moves several cells between two events: walk the segment in quarter cells so
    // the trail has no holes.
    float dx = to.x - lastPoint_.x, dy = to.y - lastPoint_.y;
    // Moving two cells gives 2 / 0.25 = 8 steps. The minimum of 1 keeps the division below valid
    // when the pointer has not moved.
    int steps =
        std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / (MapDimension::CellSize * 0.25f))));
    // Bounds the work of one event. 400 quarter cells cover 100 cells; a longer jump is walked in
    // wider steps.
    steps = std::min(steps, 400);
    // Starts at 1 because the previous event already edited the cell at lastPoint_; the last step
    // lands exactly on the new point.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Vector2F p{lastPoint_.x + dx * t, lastPoint_.y + dy * t};
        EditCell(CellUtil::WorldPointToCellIndex(p), strokeErases_);
    }
    lastPoint_ = to;
}

void GenMapController::OnPointerUp(int pointerId) {
    // The release of a pointer that does not own the stroke is ignored. Ending the step closes
    // everything drawn since the press as one entry for undo.
    if (!stroking_ || pointerId != strokePointer_) return;
    stroking_ = false;
    model.EndStep();
}

void GenMapController::OnModelChange(const MapEditorModel::Change& change) {
    // A change on a layer that has no view is dropped here; the model keeps it all the same.
    if (change.layer < 0 || change.layer >= static_cast<int>(layerDataSources.size())) return;
    LayerDataSource* layer = layerDataSources[static_cast<size_t>(change.layer)];
    if (change.added) {
        layer->SpawNewTile(TileData{change.cellIndex, false});
    } else {
        layer->RemoveTileAt(change.cellIndex);
    }
}

void GenMapController::RestartEstimate() {
    // The routine is stopped before its estimate is cancelled, so no old run goes on stepping. A
    // map that fails the check gets no estimate and an empty label.
    estimateRoutine_.Stop();
    estimate_.Cancel();
    if (model.Check().Ok()) {
        if (lbWinnable) {
            lbWinnable->text = "Winnable: estimating...";
            lbWinnable->color = DesignerUi::MUTED;
        }
        estimateRoutine_ = StartRoutine(AsyncEstimate());
    } else if (lbWinnable) {
        lbWinnable->text = "";
    }
}

Routine GenMapController::AsyncEstimate() {
    // A drag edits every frame; solving starts once the designer pauses.
    co_await WaitSeconds(0.4);
    // Works on a map built at this moment. Later edits do not reach it; they raise the revision,
    // and the refresh that follows starts a new estimate.
    estimate_.Start(model.BuildTileMap(), model.totalMonster);
    // Step does a slice of the work and returns true while more is left. Giving up the frame after
    // each slice keeps the editor responsive, and the call after the loop shows the final figures.
    while (estimate_.Step()) {
        ShowEstimate();
        co_await NextFrame();
    }
    ShowEstimate();
}

void GenMapController::ShowEstimate() {
    if (!lbWinnable) return;
    const WinnabilityEstimate::Tally& t = estimate_.Result();
    if (!estimate_.Finished()) {
        lbWinnable->text = "Winnable: estimating... " + std::to_string(t.Done()) + " of " +
                           std::to_string(WinnabilityEstimate::SEEDS) + " deals";
        lbWinnable->color = DesignerUi::MUTED;
        return;
    }
    // The colour is judged on decided deals alone, while the percentages in the text are out of
    // all seeds, undecided ones included, and are rounded down.
    const int decided = t.won + t.lost;
    std::string text = "Winnable without boosters: " + std::to_string(t.won) + " of " +
                       std::to_string(WinnabilityEstimate::SEEDS) + " (" +
                       std::to_string(t.won * 100 / WinnabilityEstimate::SEEDS) + "%)";
    if (t.undecided > 0) text += " (" + std::to_string(t.undecided) + " too long to decide)";
    // The same figures as the atlas's columns, so a drawn map can be set beside the shipped ones.
    text += ", greedy " + std::to_string(t.greedyWon * 100 / WinnabilityEstimate::SEEDS) + "%, random " +
            std::to_string(t.randomWon * 100 / WinnabilityEstimate::SEEDS) + "%";
    lbWinnable->text = text;
    // Multiplying instead of dividing keeps this in whole numbers. With 40 decided deals, 30 wins
    // give 120 >= 120 and GOOD, 10 wins give 40 >= 40 and the amber, 9 wins give BAD. With none
    // decided the first test is held back and the result is amber.
    lbWinnable->color = decided > 0 && t.won * 4 >= decided * 3 ? DesignerUi::GOOD
                        : t.won * 4 >= decided                  ? Color(1.0f, 0.78f, 0.35f, 1)
                                                                : DesignerUi::BAD;
}

void GenMapController::RefreshStatus() {
    shownRevision_ = model.Revision();
    // A layer switch also forces a refresh but changes neither value, so a running estimate goes
    // on. The picture count is compared separately because the solver receives it along with the
    // map.
    if (model.Revision() != estimatedRevision_ || model.totalMonster != estimatedPictures_) {
        estimatedRevision_ = model.Revision();
        estimatedPictures_ = model.totalMonster;
        RestartEstimate();
    }
    const int total = model.TotalTiles();
    if (lbTotalTiles) {
        lbTotalTiles->text = "Tiles " + std::to_string(total) + "   Layer " +
                             std::to_string(currentLayerIndex + 1) + ": " +
                             std::to_string(model.LayerTileCount(currentLayerIndex)) + "   Pictures " +
                             std::to_string(model.totalMonster);
    }
    for (size_t i = 0; i < uiBottomLayers.size(); ++i)
        uiBottomLayers[i]->SetCount(model.LayerTileCount(static_cast<int>(i)));

    MapEditorModel::Validity validity = model.Check();
    // One set for each layer view, filled from the problems' marks; marks of layers without a view
    // are left out.
    std::vector<std::set<int32_t>> marks(layerDataSources.size());
    for (const auto& mark : validity.marks) {
        if (mark.layer >= 0 && mark.layer < static_cast<int>(marks.size()))
            marks[static_cast<size_t>(mark.layer)].insert(mark.cellIndex);
    }
    // Layers without problems are handed an empty set, which is what removes marks left from the
    // previous check.
    for (size_t i = 0; i < layerDataSources.size(); ++i) layerDataSources[i]->SetMarked(marks[i]);
    if (lbValidity) {
        if (validity.Ok()) {
            lbValidity->text = "Playable: " + std::to_string(total / 3) + " matches";
            lbValidity->color = DesignerUi::GOOD;
        } else {
            // The count first, said as what to do; then the next problem, so a marked tile's
            // reason is always on screen.
            std::vector<std::string> said = validity.problems;
            // With 10 tiles the remainder is 1, so the line reads "10 tiles: add 2 or remove 1".
            // It takes the place of the model's own message, which is found by the words "multiple
            // of 3"; rewording that message means changing the search here as well.
            if (total % 3 != 0) {
                int more = 3 - total % 3;
                std::erase_if(
                    said, [](const std::string& p) { return p.find("multiple of 3") != std::string::npos; });
                said.insert(said.begin(), std::to_string(total) + " tiles: add " + std::to_string(more) +
                                              " or remove " + std::to_string(total % 3));
            }
            // Relies on a failed check carrying at least one problem. Four problems show as the
            // first, the second and "(+2)".
            std::string text = said.front();
            if (said.size() > 1) text += "  ·  " + said[1];
            if (said.size() > 2) text += "  (+" + std::to_string(said.size() - 2) + ")";
            lbValidity->text = text;
            lbValidity->color = DesignerUi::BAD;
        }
    }
}

// ---- layers and switches ----

void GenMapController::OnLayerSelected(int layerIndex) {
    // Callers pass unchecked indices, such as the current one plus or minus one, and count on this
    // line to ignore those past either end.
    if (layerIndex == currentLayerIndex || layerIndex < 0 || layerIndex >= model.LayerCount()) return;
    // Ends an open stroke so that it stays on the layer it began on; further drag events do
    // nothing until the next press.
    if (stroking_) OnPointerUp(strokePointer_);
    // On the first call the index is still -1 and there is no button to take the focus from.
    if (currentLayerIndex >= 0 && currentLayerIndex < static_cast<int>(uiBottomLayers.size()))
        uiBottomLayers[static_cast<size_t>(currentLayerIndex)]->SetFocus(false);
    currentLayerIndex = layerIndex;
    if (currentLayerIndex < static_cast<int>(uiBottomLayers.size()))
        uiBottomLayers[static_cast<size_t>(currentLayerIndex)]->SetFocus(true);
    // The grid sits on the edited layer's drawing layer, under its tiles and over those below.
    const std::string drawing = DrawingLayer(currentLayerIndex);
    for (Sprite* line : horizontalLines) line->SetSortingLayer(drawing);
    for (Sprite* line : verticalLines) line->SetSortingLayer(drawing);
    ApplyLayerLooks();
    // The revision has not moved, but the status line names the current layer. All ones does not
    // match the model's revision, so the next Update refreshes.
    shownRevision_ = ~uint64_t{0};
}

void GenMapController::ApplyLayerLooks() {
    for (size_t i = 0; i < layerDataSources.size(); ++i) {
        const int k = static_cast<int>(i);
        LayerDataSource* layer = layerDataSources[i];
        // The edited layer is shown whatever the switches say. With index 2 selected, layers 0 and
        // 1 follow hideLayerBelow and those from 3 up follow hideLayerAbove.
        bool shown = k == currentLayerIndex || (k > currentLayerIndex ? !hideLayerAbove : !hideLayerBelow);
        layer->GetNode()->SetActive(shown);
        layer->SetLook(k == currentLayerIndex  ? LayerDataSource::Look::Current
                       : k > currentLayerIndex ? LayerDataSource::Look::Above
                                               : LayerDataSource::Look::Below);
    }
}

void GenMapController::OnButtonSpawClicked() {
    Click();
    // The two tools exclude each other, so pressing the active one changes nothing; otherwise both
    // buttons are set together to stay in step with actionSelected.
    if (actionSelected == ACTION_SPAW_TILE) return;
    actionSelected = ACTION_SPAW_TILE;
    btnSpaw->SetActive(true);
    btnErase->SetActive(false);
}

void GenMapController::OnButtonEraseClicked() {
    Click();
    if (actionSelected == ACTION_ERASE_TILE) return;
    actionSelected = ACTION_ERASE_TILE;
    btnSpaw->SetActive(false);
    btnErase->SetActive(true);
}

void GenMapController::OnButtonHideGridClick() {
    Click();
    hideGrid = !hideGrid;
    btnHideGrid->SetActive(hideGrid);
    // Only the node holding the lines is switched, so the lines keep their drawing layer and
    // thickness while hidden.
    if (grid) grid->SetActive(!hideGrid);
}

void GenMapController::OnButtonHideAboveClicked() {
    Click();
    hideLayerAbove = !hideLayerAbove;
    btnHideAbove->SetActive(hideLayerAbove);
    ApplyLayerLooks();
}

void GenMapController::OnButtonHideBelowClicked() {
    Click();
    hideLayerBelow = !hideLayerBelow;
    btnHideBelow->SetActive(hideLayerBelow);
    ApplyLayerLooks();
}

void GenMapController::OnButtonCleanAllClicked() {
    Click();
    int removed = model.CleanLayer(currentLayerIndex);
    // An empty layer gives no message, as there would be nothing for undo to bring back.
    if (removed > 0)
        ShowMessage("Layer " + std::to_string(currentLayerIndex + 1) + " cleared (" +
                        std::to_string(removed) + " tiles). Undo brings them back.",
                    false);
}

void GenMapController::OnButtonUndoClicked() {
    Click();
    // An open stroke is closed first, so Undo does not run between BeginStep and EndStep. Redo
    // does the same.
    if (stroking_) OnPointerUp(strokePointer_);
    if (!model.Undo()) ShowMessage("Nothing to undo", true);
}

void GenMapController::OnButtonRedoClicked() {
    Click();
    if (stroking_) OnPointerUp(strokePointer_);
    if (!model.Redo()) ShowMessage("Nothing to redo", true);
}

// ---- panels ----

void GenMapController::ClosePanels() {
    // Only open popups are closed, so this can be called from any panel, whether or not the
    // confirmation is showing.
    for (Node* panel : {pnlInfo, pnlSaveMap, pnlConfirm}) {
        if (PopupController::IsPopupOpen(panel)) PopupController::ClosePopup(panel);
    }
    // Drops the pending action too, so an answer given later cannot run one that belonged to a
    // closed question.
    confirmAction_ = nullptr;
}

void GenMapController::OnButtonInfoClicked() {
    Click();
    // The fields are filled from the model each time the panel opens, so text left from a
    // cancelled edit does not come back.
    txtTotalMonster->SetText(std::to_string(model.totalMonster));
    txtRepeat->SetText(std::to_string(model.totalRepeat));
    PopupController::ShowPopup(pnlInfo, [this] { OnButtonCancelClicked(); });
}

void GenMapController::OnButtonOkClicked() {
    Click();
    int32_t value = 0;
    if (!ParseInt(txtTotalMonster->Text(), &value)) {
        Log::Write("PARSE MONSTER ERROR");
        Fail("The picture count must be a whole number");
        return;
    }
    model.totalMonster = value;
    // The refresh is triggered by the revision, which setting the count directly does not touch,
    // so it is forced here. That refresh sees the new count and restarts the estimate.
    shownRevision_ = ~uint64_t{0};
    if (!ParseInt(txtRepeat->Text(), &value)) {
        Log::Write("PARSE REPEAT ERROR");
        Fail("The repeat count must be a whole number");
        return;
    }
    model.totalRepeat = value;
    ClosePanels();
}

void GenMapController::OnButtonCancelClicked() {
    Click();
    ClosePanels();
}

void GenMapController::OnButtonSaveClicked() {
    Click();
    if (model.TotalTiles() % 3 != 0) {
        ShowMessage("TOTAL MONSTER DEVIDE BY 3 NOT EQUAL ZERO!!!", true);
        Audio::PlayEffect(FAIL_CLIP, 0.7f);
        return;
    }
    // Needs its own test, since 0 % 3 is 0 and an empty map passes the one above. Other problems
    // do not block saving; SaveTo reports them after the file is written.
    if (model.TotalTiles() == 0) {
        Fail("The map has no tiles to save");
        return;
    }
    OpenFilePanel(true);
}

void GenMapController::OnButtonLoadClicked() {
    Click();
    OpenFilePanel(false);
}

void GenMapController::OpenFilePanel(bool save) {
    // The same panel serves saving and loading; its OK handler reads this flag to tell which was
    // asked for.
    saveMode = save;
    if (lbSaveTitle) lbSaveTitle->text = save ? "Save map as" : "Load map";
    // A name typed or loaded earlier stays, so saving again offers the same file.
    if (txtSavePath->Text().empty()) txtSavePath->SetText(DEFAULT_FILE_NAME);
    RefreshFileList();
    PopupController::ShowPopup(pnlSaveMap, [this] { OnButtonSaveCancelClicked(); });
}

void GenMapController::RefreshFileList() {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code ec;
    // A missing or unreadable folder sets the error and leaves the list empty. An error on a
    // single file does not stop the walk, because increment writes its own result into the same
    // variable before the test.
    for (fs::directory_iterator it(mapsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        std::string ignored;
        // Lists only names that FileNameFor accepts, the same check the OK button applies, so a
        // picked file is not refused for its name.
        if (p.extension() != ".json" || !it->is_regular_file(ec) || !MapFiles::FileNameFor(name, &ignored))
            continue;
        found.emplace_back(it->last_write_time(ec), name);
    }
    // Newest first; files with the same time are ordered by name, so the list does not depend on
    // the order the folder is read in.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    listedFiles_.clear();
    for (const auto& [time, name] : found) listedFiles_.push_back(name);
    // The number of buttons is fixed: spare ones are hidden, and files beyond them get none.
    // Button i stands for listedFiles_[i], which OnMapFileSelected relies on.
    for (size_t i = 0; i < fileButtons.size(); ++i) {
        const bool used = i < listedFiles_.size();
        fileButtons[i]->GetNode()->SetActive(used);
        if (used) DesignerUi::Caption(fileButtons[i])->text = listedFiles_[i];
    }
    if (lbFileList) {
        if (listedFiles_.empty()) {
            lbFileList->text = "No maps in this folder yet";
        } else if (listedFiles_.size() > fileButtons.size()) {
            lbFileList->text = "Latest " + std::to_string(fileButtons.size()) + " of " +
                               std::to_string(listedFiles_.size()) + " maps";
        } else {
            lbFileList->text = "Maps in this folder";
        }
    }
}

void GenMapController::OnMapFileSelected(int index) {
    Click();
    // Picking a file only fills in the name; the OK button still has to be pressed.
    if (index >= 0 && index < static_cast<int>(listedFiles_.size()))
        txtSavePath->SetText(listedFiles_[static_cast<size_t>(index)]);
}

void GenMapController::OnButtonSaveOkClicked() {
    Click();
    std::string typed = Trim(txtSavePath->Text());
    if (typed.empty()) {
        ShowMessage("PLEASE PROVIDE FILE PATH!!!", true);
        Audio::PlayEffect(FAIL_CLIP, 0.7f);
        return;
    }
    std::string error;
    auto name = MapFiles::FileNameFor(typed, &error);
    if (!name) {
        Fail("Oops... " + error);
        return;
    }
    if (!saveMode) {
        LoadByName(*name);
        return;
    }
    std::string path = MapFiles::PathIn(mapsFolder, *name);
    if (MapFiles::Exists(path)) {
        // Copied so the action can own the name: it runs when the question is answered, long after
        // this method has returned.
        std::string fileName = *name;
        Ask("Replace " + fileName + "? The map saved there now is lost.", "Replace",
            [this, fileName] { SaveTo(fileName); });
        return;
    }
    SaveTo(*name);
}

bool GenMapController::SaveTo(const std::string& fileName) {
    std::string path = MapFiles::PathIn(mapsFolder, fileName);
    TileMap map = model.BuildTileMap();
    std::string error;
    if (!MapFiles::WriteAtomically(path, map.ToJsonText(), &error)) {
        // Only the question is closed on failure; the file panel is left alone, so another name
        // can be tried.
        if (PopupController::IsPopupOpen(pnlConfirm)) PopupController::ClosePopup(pnlConfirm);
        Log::Write("SAVE MAP FAILED: " + error);
        Fail("Oops... " + InFolderTerms(error, path, fileName));
        return false;
    }
    ClosePanels();
    // Taken after the write succeeded, so a failed save leaves the drawing counted as unsaved.
    savedRevision_ = model.Revision();
    Audio::PlayEffect(SUCCESS_CLIP, 0.7f);
    // An unfinished map can be saved, but the message then gives the first reason the game would
    // refuse it.
    MapEditorModel::Validity validity = model.Check();
    if (validity.Ok()) {
        ShowMessage("Saved " + fileName + " (" + std::to_string(map.totalTile) + " tiles)", false);
    } else {
        ShowMessage("Saved " + fileName + ", but the game cannot play it yet: " + validity.problems.front(),
                    true);
    }
    Log::Write("MAP SAVED: " + path);
    return true;
}

bool GenMapController::LoadByName(const std::string& typed) {
    std::string error;
    auto name = MapFiles::FileNameFor(typed, &error);
    if (!name) {
        Fail("Oops... " + error);
        return false;
    }
    std::string path = MapFiles::PathIn(mapsFolder, *name);
    auto map = MapFiles::Load(path, &error);
    if (!map) {
        Log::Write("LOAD MAP FAILED: " + error);
        Fail("Oops... " + InFolderTerms(error, path, *name));
        return false;
    }
    // The model is touched only from here on, after both the name and the file were accepted, so a
    // failed load leaves the drawing as it was.
    std::vector<std::string> skipped;
    model.LoadTileMap(*map, &skipped);
    savedRevision_ = model.Revision();
    txtSavePath->SetText(*name);
    std::string text = "Loaded " + *name + " (" + std::to_string(model.TotalTiles()) + " tiles)";
    bool bad = false;
    // The message gives the first reason and the log gets every one. A differing totalTile is
    // mentioned only when nothing was skipped, since skipped tiles would explain the difference.
    if (!skipped.empty()) {
        text += "; skipped " + std::to_string(skipped.size()) + ": " + skipped.front();
        bad = true;
        for (const auto& line : skipped) Log::Write("LOAD MAP SKIPPED " + path + ": " + line);
    } else if (map->totalTile != model.TotalTiles()) {
        text += "; the file said totalTile " + std::to_string(map->totalTile);
        bad = true;
    }
    ShowMessage(text, bad);
    return true;
}

void GenMapController::OnButtonSaveCancelClicked() {
    Click();
    ClosePanels();
}

void GenMapController::Ask(const std::string& question, const std::string& yes,
                           std::function<void()> action) {
    // Holds one question at a time: a new one replaces the action of the one before. The action
    // runs only on yes.
    confirmAction_ = std::move(action);
    if (lbConfirm) lbConfirm->text = question;
    if (Node* button = pnlConfirm->FindChild("ButtonConfirmYes")) {
        if (Node* caption = button->FindChild("Text")) caption->GetComponent<Label>()->text = yes;
    }
    PopupController::ShowPopup(pnlConfirm, [this] { OnButtonConfirmNoClicked(); });
}

void GenMapController::OnButtonConfirmYesClicked() {
    Click();
    // Moved into a local before it runs, because the action may itself clear confirmAction_, as
    // SaveTo does through ClosePanels, and would otherwise destroy the function being executed. A
    // moved-from function has no guaranteed state, hence the explicit reset.
    auto action = std::move(confirmAction_);
    confirmAction_ = nullptr;
    PopupController::ClosePopup(pnlConfirm);
    if (action) action();
}

void GenMapController::OnButtonConfirmNoClicked() {
    Click();
    confirmAction_ = nullptr;
    // Closes only the question, so a file panel opened before it stays for another choice.
    PopupController::ClosePopup(pnlConfirm);
}

void GenMapController::OnButtonPlayClicked() {
    Click();
    // Stricter than saving: any problem stops play, not just a wrong tile count. The map is built
    // from the drawing, so it need not be saved first.
    MapEditorModel::Validity validity = model.Check();
    if (!validity.Ok()) {
        Fail("Oops... the game cannot play this map: " + validity.problems.front());
        return;
    }
    std::string error;
    if (!GameLauncher::PlayMap(model.BuildTileMap(), &error)) {
        Fail("Oops... " + error);
        return;
    }
    ShowMessage("The map opens in the game window; close it to come back", false);
}

void GenMapController::OnButtonBackClicked() {
    Click();
    // With unsaved changes the scene is left only from the confirmed action; without them it
    // changes at once.
    if (HasUnsavedChanges()) {
        Ask("Leave the map generator? The drawing has changes that are not saved.", "Leave",
            [] { Scenes::Load("DesignerStart"); });
        return;
    }
    Scenes::Load("DesignerStart");
}

void GenMapController::OnKey(const std::string& name) {
    // Keys belong to the popup on top (Escape cancels it), and to a text field being typed in.
    if (PopupController::BlocksBack()) return;
    // Keys come with the modifiers held in front ("Ctrl+Z"): the usual undo and redo chords
    // do what the plain letters do.
    bool taken = true;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // Keys 1 to 9 give indices 0 to 8 and 0 gives index 9; an index the model does not have is
        // ignored by OnLayerSelected.
        int k = name[0] == '0' ? 9 : name[0] - '1';
        OnLayerSelected(k);
    } else if (name == "Up" || name == "PageUp") {
        OnLayerSelected(currentLayerIndex + 1);
    } else if (name == "Down" || name == "PageDown") {
        OnLayerSelected(currentLayerIndex - 1);
    } else if (name == "A") {
        OnButtonSpawClicked();
    } else if (name == "E") {
        OnButtonEraseClicked();
    } else if (name == "Z" || name == "Ctrl+Z") {
        OnButtonUndoClicked();
    } else if (name == "Y" || name == "Ctrl+Y" || name == "Ctrl+Shift+Z") {
        OnButtonRedoClicked();
    } else if (name == "G") {
        OnButtonHideGridClick();
    } else if (name == "Escape") {
        OnButtonBackClicked();
    } else {
        // A key without a meaning here is not taken, so it stays available to the rest of the
        // interface.
        taken = false;
    }
    // Up and Down choose the layer here: the keyboard focus of the buttons leaves them alone.
    if (taken) engine::EventSystem::TakeKey();
}
