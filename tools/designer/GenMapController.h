#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Vector2I.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/ui/KeyHandler.h"
#include "tools/designer/model/MapEditorModel.h"
#include "tools/designer/model/WinnabilityEstimate.h"

namespace engine {
class Button;
class Camera;
class InputField;
class Label;
class Node;
class Sprite;
}  // namespace engine

class LayerDataSource;
class SwitchButton;
class UIBottomLayer;

// The map generator: a designer draws a level map layer by layer on the 28 x 28 half-tile grid,
// checks it live against the game's rules, and saves or loads level-map files.
class GenMapController : public engine::Component, public engine::KeyHandler {
  public:
    static constexpr int ACTION_SPAW_TILE = 1001;
    static constexpr int ACTION_ERASE_TILE = 1002;
    static constexpr const char* DEFAULT_FILE_NAME = "new_map.json";
    static constexpr float MESSAGE_SECONDS = 2.0f;
    // Maps of the folder offered in the file panel, the most recently written first.
    static constexpr int LISTED_FILES = 6;

    // The drawing layer of editing layer k.
    static std::string DrawingLayer(int k);

    MapEditorModel model;

    std::vector<LayerDataSource*> layerDataSources;
    std::vector<UIBottomLayer*> uiBottomLayers;
    int currentLayerIndex = 0;
    int actionSelected = ACTION_SPAW_TILE;
    bool hideGrid = false;
    bool hideLayerAbove = false;
    bool hideLayerBelow = false;
    bool saveMode = true;
    // Where the file panel saves and loads.
    std::string mapsFolder;
    // A map of the maps folder to open once the scene has started.
    std::string startMap;

    engine::Camera* camera = nullptr;
    engine::Node* grid = nullptr;
    std::vector<engine::Sprite*> horizontalLines;
    std::vector<engine::Sprite*> verticalLines;
    engine::Node* pnlBlockTouch = nullptr;
    engine::Node* pnlInfo = nullptr;
    engine::Node* pnlSaveMap = nullptr;
    engine::Node* pnlConfirm = nullptr;
    engine::InputField* txtTotalMonster = nullptr;
    engine::InputField* txtRepeat = nullptr;
    engine::InputField* txtSavePath = nullptr;
    engine::Label* lbTotalTiles = nullptr;
    engine::Label* lbValidity = nullptr;
    engine::Label* lbWinnable = nullptr;
    engine::Label* lbSaveTitle = nullptr;
    engine::Label* lbConfirm = nullptr;
    engine::Label* lbFileList = nullptr;
    std::vector<engine::Button*> fileButtons;
    engine::Button* btnUndo = nullptr;
    engine::Button* btnRedo = nullptr;
    SwitchButton* btnSpaw = nullptr;
    SwitchButton* btnErase = nullptr;
    SwitchButton* btnHideGrid = nullptr;
    SwitchButton* btnHideAbove = nullptr;
    SwitchButton* btnHideBelow = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnKey(const std::string& name) override;

    // From the touch zone over the grid, screen pixels. Press and every drag step edit; the
    // stroke between press and release undoes as one step. The right mouse button erases.
    void OnPointerDown(int pointerId, engine::Vector2 screen);
    void OnPointerDrag(int pointerId, engine::Vector2 screen);
    void OnPointerUp(int pointerId);

    // One edit at a cell in the current mode; what a tap does.
    bool EditCell(Vector2I cell, bool erase);

    void OnLayerSelected(int layerIndex);
    void OnButtonSpawClicked();
    void OnButtonEraseClicked();
    void OnButtonHideGridClick();
    void OnButtonHideAboveClicked();
    void OnButtonHideBelowClicked();
    void OnButtonCleanAllClicked();
    void OnButtonUndoClicked();
    void OnButtonRedoClicked();
    void OnButtonInfoClicked();
    void OnButtonOkClicked();
    void OnButtonCancelClicked();
    void OnButtonSaveClicked();
    void OnButtonLoadClicked();
    void OnButtonSaveOkClicked();
    void OnButtonSaveCancelClicked();
    // A map of the file panel's list: its name goes into the field.
    void OnMapFileSelected(int index);
    void OnButtonConfirmYesClicked();
    void OnButtonConfirmNoClicked();
    void OnButtonPlayClicked();
    void OnButtonBackClicked();

    // Loads a map of the maps folder by file name; false, with the reason shown, when it cannot.
    bool LoadByName(const std::string& typed);
    bool HasUnsavedChanges() const { return model.Revision() != savedRevision_; }
    // The last message shown as a toast.
    const std::string& Message() const { return message_; }
    bool MessageIsError() const { return messageIsError_; }
    bool PanelOpen() const;
    const WinnabilityEstimate& Estimate() const { return estimate_; }

  private:
    void ShowMessage(const std::string& text, bool bad);
    void Fail(const std::string& text);
    void ApplyLayerLooks();
    void RefreshStatus();
    void OnModelChange(const MapEditorModel::Change& change);
    void OpenFilePanel(bool save);
    void RefreshFileList();
    void ClosePanels();
    void Ask(const std::string& question, const std::string& yes, std::function<void()> action);
    bool SaveTo(const std::string& fileName);
    void FitCamera();
    // Waits for the drawing to rest, then solves one deal a frame and shows the share won.
    engine::Routine AsyncEstimate();
    void RestartEstimate();
    void ShowEstimate();

    WinnabilityEstimate estimate_;
    engine::RoutineHandle estimateRoutine_;
    uint64_t estimatedRevision_ = ~uint64_t{0};
    int32_t estimatedPictures_ = -1;
    std::function<void()> confirmAction_;
    std::vector<std::string> listedFiles_;
    std::string message_;
    bool messageIsError_ = false;
    uint64_t savedRevision_ = 0;
    uint64_t shownRevision_ = ~uint64_t{0};
    bool stroking_ = false;
    bool strokeErases_ = false;
    int strokePointer_ = 0;
    engine::Vector2 lastPoint_;
    float lineThickness_ = 0;
};
