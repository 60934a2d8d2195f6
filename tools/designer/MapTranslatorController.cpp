/*
 * Turns raw level text into game maps in two stages, each started by its own button. The first
 * parses the raw file into a RawMapDataList and saves it as JSON; the second reads that JSON back
 * and writes one map file per level from a routine that waits a frame between levels. The two
 * stages share no parsed data in memory, only the intermediate file, so the second can be run by
 * itself on an existing one. Failures travel as RawTranslateError up to the button handler or
 * routine, which puts them in both the log and the status line. The running_ flag keeps either
 * stage from starting while the routine is at work.
 */
#include "tools/designer/MapTranslatorController.h"

#include <filesystem>
#include <system_error>

#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "tools/designer/DesignerOptions.h"
#include "tools/designer/DesignerUi.h"
#include "tools/designer/model/MapFiles.h"
#include "tools/translate/RawLevelTranslator.h"
#include "tools/translate/RawMapDataList.h"
#include "tools/translate/RawTranslateError.h"
#include "tools/translate/RawTranslateLayer.h"

using namespace engine;

namespace {

// Limits only the on-screen label; lines_ keeps the full log.
constexpr size_t SHOWN_LINES = 16;
// Raw files of all shipped worlds together are well under a megabyte; this leaves room for
// years of levels and stops a wrong file (a video, a disk image) from being read whole.
constexpr uintmax_t MAX_RAW_BYTES = 64ull * 1024 * 1024;

// Inner spaces survive: for "  a b " begin is 2 and the last kept character is at 4, so three
// characters, "a b", are returned. The early return covers text made only of blanks, where there
// is no first character to count from.
std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

std::string InData(const std::string& name) { return DataFolder::Join(name); }

void Click() { Audio::PlayEffect("sounds/button_click", 0.6f); }

// Reads a whole input file, refusing folders and absurd sizes with a one-line reason.
std::string ReadInput(const std::string& path) {
    // The error_code overloads keep the filesystem calls from throwing their own exception type,
    // which the handlers here do not catch.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw RawTranslateError(path + ": is a folder");
    auto size = std::filesystem::file_size(path, ec);
    // When the size cannot be read, for instance because the file is missing, the limit is skipped
    // and the outcome is left to ReadFile.
    if (!ec && size > MAX_RAW_BYTES)
        throw RawTranslateError(path + ": too large (" + std::to_string(size) + " bytes)");
    return RawLevelTranslator::ReadFile(path);
}

// Whole files or none; not pushed to the disk one by one, since they are rebuilt from the raw
// text at will and a wait for the disk per level file would take longer than the translation itself.
void WriteOutput(const std::string& path, const std::string& text) {
    std::string error;
    if (!MapFiles::WriteAtomically(path, text, &error, false)) throw RawTranslateError(error);
}

}  // namespace

#ifdef _WIN32
std::string MapTranslatorController::DefaultFilePath() { return "D:\\TEST\\levelData.txt"; }
std::string MapTranslatorController::DefaultTranslatePath() { return "D:\\TEST\\translateData.txt"; }
std::string MapTranslatorController::DefaultOutFolder() { return "D:\\TEST\\OutFolder\\"; }
#else
std::string MapTranslatorController::DefaultFilePath() { return InData("TEST/levelData.txt"); }
std::string MapTranslatorController::DefaultTranslatePath() { return InData("TEST/translateData.txt"); }
std::string MapTranslatorController::DefaultOutFolder() { return InData("TEST/OutFolder/"); }
#endif

// Each path is settled in the same order: a value already set on the component wins, then the
// command's option, then the default for the system. The fields are filled last, so they show the
// paths that will really be used.
void MapTranslatorController::Awake() {
    const DesignerOptions& options = DesignerOptions::Current();
    if (filePath.empty()) filePath = options.raw.empty() ? DefaultFilePath() : options.raw;
    if (translatePath.empty()) translatePath = options.json.empty() ? DefaultTranslatePath() : options.json;
    if (outFolder.empty()) outFolder = options.out.empty() ? DefaultOutFolder() : options.out;
    if (txtFilePath) txtFilePath->SetText(filePath);
    if (txtTranslatePath) txtTranslatePath->SetText(translatePath);
    if (txtOutFolder) txtOutFolder->SetText(outFolder);
    SetStatus("Raw text -> intermediate file (1), then -> one level map per level (2)", false);
}

// A field that is not wired up leaves its path as it was, so the values chosen in Awake still work
// without the text boxes. A field that is present but blank does empty the path, which the
// handlers then refuse.
void MapTranslatorController::ReadFields() {
    if (txtFilePath) filePath = Trim(txtFilePath->Text());
    if (txtTranslatePath) translatePath = Trim(txtTranslatePath->Text());
    if (txtOutFolder) outFolder = Trim(txtOutFolder->Text());
}

void MapTranslatorController::WriteLog(const std::string& line) {
    Log::Write(line);
    lines_.push_back(line);
    if (lbLog) {
        std::string text;
        size_t from = lines_.size() > SHOWN_LINES ? lines_.size() - SHOWN_LINES : 0;
        for (size_t i = from; i < lines_.size(); ++i) text += (i > from ? "\n" : "") + lines_[i];
        lbLog->text = text;
    }
}

// The text and the error flag are stored even when there is no label, so Status() and
// StatusIsError() answer correctly either way.
void MapTranslatorController::SetStatus(const std::string& text, bool error) {
    status_ = text;
    statusIsError_ = error;
    if (lbStatus) {
        lbStatus->text = text;
        lbStatus->color = error ? DesignerUi::BAD : DesignerUi::TEXT;
    }
}

void MapTranslatorController::OnButtonModifyDataClicked() {
    Click();
    // Must come before ReadFields: the routine goes on using translatePath and outFolder between
    // its waits, and reading the fields now would switch its folder halfway through a run.
    if (running_) return;
    ReadFields();
    try {
        // Checked after trimming, so a path of blanks counts as not given.
        if (filePath.empty() || translatePath.empty())
            throw RawTranslateError("give the raw file and the intermediate file");
        std::string text = ReadInput(filePath);
        RawMapDataList list;
        // This inner try exists only to put the file's path in front of the parser's message; the
        // rethrown error lands in the outer catch below.
        try {
            list = RawMapDataList::ParseRawText(text);
        } catch (const RawTranslateError& e) {
            // The whole file is read before anything is written: a bad line leaves the old
            // intermediate file as it was, never half a set of levels.
            throw RawTranslateError(filePath + " " + e.what());
        }
        // An input without levels is refused before the write, so it cannot replace a good
        // intermediate file with an empty list.
        if (list.dataList.empty())
            throw RawTranslateError(filePath +
                                    ": no level in the file (a level starts with a line \"level: N\")");
        WriteOutput(translatePath, list.ToJsonText());
        WriteLog("READ " + std::to_string(list.dataList.size()) + " LEVELS FROM " + filePath);
        SetStatus("Wrote " + std::to_string(list.dataList.size()) + " levels to " + translatePath, false);
    } catch (const RawTranslateError& e) {
        WriteLog(std::string("ERROR HERE: ") + e.what());
        SetStatus(e.what(), true);
    }
}

void MapTranslatorController::OnButtonParseTileMapClicked() {
    Click();
    if (running_) return;
    ReadFields();
    // Set before the routine starts, so a second click during its first wait already finds it and
    // returns. From here on the routine itself has to clear it.
    running_ = true;
    StartRoutine(AsyncParseTileMap());
}

// Checks all its inputs first, then writes the levels one at a time. The list is a local of the
// coroutine, so the reference held by the loop stays valid across the waits.
Routine MapTranslatorController::AsyncParseTileMap() {
    // Gives up a frame before the blocking read and parse begin.
    co_await WaitFrameDuration();
    RawMapDataList list;
    // Carries the result out of the try block, so that one place below clears running_ for any of
    // the refusals above.
    bool ready = false;
    try {
        if (translatePath.empty() || outFolder.empty())
            throw RawTranslateError("give the intermediate file and the output folder");
        std::string text = ReadInput(translatePath);
        std::string problem;
        // FromJsonText reports a bad file through an empty result and a message; it is turned into
        // an exception here to join the other refusals.
        auto parsed = RawMapDataList::FromJsonText(text, &problem);
        if (!parsed) throw RawTranslateError(translatePath + ": " + problem);
        list = std::move(*parsed);
        std::error_code ec;
        std::filesystem::create_directories(outFolder, ec);
        // The folder's existence decides, not the error code of the creation: a folder that was
        // already there is as good as a new one.
        if (!std::filesystem::is_directory(outFolder, ec))
            throw RawTranslateError(outFolder + ": cannot create the folder");
        ready = true;
    } catch (const RawTranslateError& e) {
        WriteLog(std::string("ERROR HERE: ") + e.what());
        SetStatus(e.what(), true);
    }
    if (!ready) {
        running_ = false;
        co_return;
    }
    size_t done = 0;
    for (const RawMap& raw : list.dataList) {
        std::string path =
            (std::filesystem::path(outFolder) / RawLevelTranslator::MapFileName(raw.level)).string();
        // Doubles as the failure flag: it stays empty when the level was generated and written,
        // and is tested once the try block is over.
        std::string failure;
        try {
            // The map is built in full before its file is touched, so a level that cannot be
            // generated leaves an older file of the same name unchanged.
            TileMap map = raw.GenerateTileMap();
            // Level maps are pure ASCII: numbers, the map's keys and true/false.
            WriteOutput(path, map.ToJsonText());
            WriteLog("LEVEL " + std::to_string(raw.level) + ": " + std::to_string(map.layers.size()) +
                     " LAYERS, " + std::to_string(map.totalTile) + " TILES -> " + path);
        } catch (const RawTranslateError& e) {
            failure = translatePath + ": " + e.what();
        }
        if (!failure.empty()) {
            // Files of the earlier levels stay: each of them is complete on its own.
            WriteLog("ERROR HERE: " + failure);
            // done has not yet been raised for the failing level: if the third one fails, the
            // message says 2 levels were written.
            SetStatus(failure + " (" + std::to_string(done) + " levels written before it)", true);
            // Needed on this early exit as well; a flag left set would make both translation
            // buttons ignore clicks from then on.
            running_ = false;
            co_return;
        }
        ++done;
        SetStatus(
            "Writing level maps: " + std::to_string(done) + " of " + std::to_string(list.dataList.size()),
            false);
        // One level per turn lets the progress text be drawn and keeps a long list from holding up
        // the window.
        co_await WaitFrameDuration();
    }
    WriteLog("GEN DATA FINISHED!!!");
    SetStatus("Wrote " + std::to_string(done) + " level maps to " + outFolder, false);
    running_ = false;
}

// Does not look at running_, because it reads none of the paths and only adds to the log and
// status. Pressed during a run, its lines land among those of the levels.
void MapTranslatorController::OnButtonParseLayerClicked() {
    Click();
    for (const std::string& line : RawTranslateLayer::ParseLayerSelfTest()) WriteLog(line);
    SetStatus("Layer parser self-test written to the log", false);
}

void MapTranslatorController::OnKey(const std::string& name) {
    // Goes through the button's handler, so the key gives the same click sound and the same scene
    // change.
    if (name == "Escape") OnButtonBackClicked();
}

void MapTranslatorController::OnButtonBackClicked() {
    Click();
    Scenes::Load("DesignerStart");
}
