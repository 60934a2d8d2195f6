#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/KeyHandler.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

// The raw level translation scene: the designers' raw text to the intermediate file, then to one
// level-map file per level, with the progress and any error on screen as well as in the log.
class MapTranslatorController : public engine::Component, public engine::KeyHandler {
  public:
    std::string filePath;
    std::string translatePath;
    std::string outFolder;

    engine::InputField* txtFilePath = nullptr;
    engine::InputField* txtTranslatePath = nullptr;
    engine::InputField* txtOutFolder = nullptr;
    engine::Label* lbLog = nullptr;
    engine::Label* lbStatus = nullptr;

    // The defaults on this system: the designers' Windows folders there, the same layout in the
    // data folder elsewhere (a drive letter means nothing on other systems).
    static std::string DefaultFilePath();
    static std::string DefaultTranslatePath();
    static std::string DefaultOutFolder();

    void Awake() override;
    // Escape goes back to the start screen (a text field being typed in keeps its keys).
    void OnKey(const std::string& name) override;

    void OnButtonModifyDataClicked();
    void OnButtonParseTileMapClicked();
    void OnButtonParseLayerClicked();
    void OnButtonBackClicked();

    bool Running() const { return running_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::string& Status() const { return status_; }
    bool StatusIsError() const { return statusIsError_; }

  private:
    engine::Routine AsyncParseTileMap();
    void ReadFields();
    void WriteLog(const std::string& line);
    void SetStatus(const std::string& text, bool error);

    std::vector<std::string> lines_;
    std::string status_;
    bool statusIsError_ = false;
    bool running_ = false;
};
