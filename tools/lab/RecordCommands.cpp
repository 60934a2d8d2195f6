/*
 * Prints the saved records of a data folder as one JSON object, or deletes them. RunRecord checks
 * the arguments and the folder, then hands over to RecordRead or RecordReset. Both go through the
 * sorted names from FileNames and let LocalArchive::KindOf tell from the name what a file is. When
 * reading, ReadArchive runs the reader that fits the kind, and a record that fails is noted with
 * its reason in one shared object while the walk goes on. Deleting needs --yes and stops at the
 * first file that cannot be removed.
 */
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Constant.h"
#include "content/GameConfig.h"
#include "content/GameLevelDataList.h"
#include "content/GameStatistics.h"
#include "content/GameWorldDataList.h"
#include "content/LocalArchive.h"
#include "core/Json.h"
#include "progress/DailyRecord.h"
#include "progress/GameOnProgress.h"
#include "progress/LossTrail.h"
#include "tools/lab/LabCommand.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

using ArchiveKind = LocalArchive::ArchiveKind;

// The world and level ids of an "onprogress_{world}_{level}" name; false when one does not
// fit the game's 32-bit ids (the game never writes such a file).
bool InProgressIds(const std::string& name, int32_t& worldID, int32_t& levelID) {
    const std::string prefix = "onprogress_";
    // The search starts one past the prefix, so the world id has at least one character. In
    // "onprogress_3_12" the prefix takes 11 characters, the search starts at 12 and finds the
    // underscore there, which gives "3" and "12". The prefix itself is not checked here; the
    // caller passes names already sorted as InProgress.
    size_t split = name.find('_', prefix.size() + 1);
    if (split == std::string::npos) return false;
    auto parse = [](const std::string& digits, int32_t& out) {
        // from_chars reports a number too large for 32 bits, such as 2147483648, as an error, and
        // the end test refuses trailing characters as in "12x". The ids are meaningful only when
        // both parse: the world may already be set when the level fails.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return error == std::errc() && end == digits.data() + digits.size();
    };
    return parse(name.substr(prefix.size(), split - prefix.size()), worldID) &&
           parse(name.substr(split + 1), levelID);
}

fs::path RequireFolder(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw UsageError(dir + ": not a data folder (no such directory)");
    return fs::path(dir);
}

// File names in the folder, sorted so the output is stable.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Given ec, a folder that cannot be opened yields an empty range instead of an exception;
    // without the test after the loop it would pass for an empty folder. Collecting the names
    // first also means RecordReset does not delete under a running iterator.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Subfolders are left out, so they are neither read nor deleted.
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    }
    if (ec) throw UsageError(folder.string() + ": cannot list the folder (" + ec.message() + ")");
    std::sort(names.begin(), names.end());
    return names;
}

// The record as the game would read it; the reason as text when the game could not.
template <typename Read>
Json ReadArchive(const fs::path& path, Read read, Json& damaged, const std::string& name) {
    // A reader may return nullopt with problem set, or something may throw on the way. Both end as
    // an entry in damaged under the file's name and a null result, so one bad file does not stop
    // the others from being shown.
    std::string problem;
    try {
        if (std::optional<Json> record = read(LocalArchive::ReadText(path.string()), &problem))
            return *record;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    damaged[name] = problem;
    return nullptr;
}

// The record of type T from text, as JSON, or nullopt with the problem.
template <typename T>
std::optional<Json> ReadAs(const std::string& text, std::string* problem) {
    std::optional<T> record = T::FromJsonText(text, problem);
    if (!record) return std::nullopt;
    // Written back from the parsed record, not copied from the text, so the output shows what T
    // made of the file.
    return record->ToJson();
}

// The statistics with the figures the profile shows beside them (win rate, times as text),
// so nobody works them out by hand.
std::optional<Json> ReadStatistics(const std::string& text, std::string* problem) {
    std::optional<GameStatistics> stats = GameStatistics::FromJsonText(text, problem);
    if (!stats) return std::nullopt;
    Json j = stats->ToJson();
    j["winRatePercent"] = stats->WinRatePercent();
    // The text goes in beside bestMillis, in the JSON to be printed; the file stays as it is.
    for (auto& best : j["arrayBestTimes"]) best["bestTime"] = GameStatistics::FormatTime(best["bestMillis"]);
    return j;
}

// Reads only: unlike the game, it never sets a damaged file aside.
int RecordRead(const fs::path& folder) {
    // ordered_json keeps insertion order, so setting these keys first fixes their place and has
    // them present even without a file. A null game_config can mean no file or a bad one; damaged
    // tells which. The keys for the last loss and the daily deals appear only when their file
    // exists.
    Json out;
    out["folder"] = folder.string();
    out["game_config"] = nullptr;
    out["game_worlds"] = nullptr;
    out["game_stats"] = nullptr;
    out["levelLists"] = Json::object();
    out["gamesInProgress"] = Json::object();
    Json damaged = Json::object();
    Json keptAside = Json::array();

    for (const auto& name : FileNames(folder)) {
        fs::path path = folder / name;
        switch (LocalArchive::KindOf(name)) {
            case ArchiveKind::Config:
                out["game_config"] = ReadArchive(path, ReadAs<GameConfig>, damaged, name);
                break;
            case ArchiveKind::Statistics:
                out["game_stats"] = ReadArchive(path, ReadStatistics, damaged, name);
                break;
            case ArchiveKind::Worlds:
                out["game_worlds"] = ReadArchive(path, ReadAs<GameWorldDataList>, damaged, name);
                break;
            case ArchiveKind::Levels: {
                Json list = ReadArchive(path, ReadAs<GameLevelDataList>, damaged, name);
                // There can be several level lists, so they are keyed by file name. A failed one
                // is left out here and shows up in damaged alone.
                if (!list.is_null()) out["levelLists"][name] = std::move(list);
                break;
            }
            case ArchiveKind::InProgress: {
                // The game drops a record that it could not play under this file's name.
                Json record = ReadArchive(
                    path,
                    [&name](const std::string& t, std::string* problem) -> std::optional<Json> {
                        int32_t worldID = 0;
                        int32_t levelID = 0;
                        if (!InProgressIds(name, worldID, levelID)) {
                            *problem = "ids in the file name are out of range";
                            // Returning nullopt with problem set is how a reader reports failure;
                            // ReadArchive then files the text under damaged.
                            return std::nullopt;
                        }
                        std::optional<GameOnProgress> read = GameOnProgress::FromJsonText(t, problem);
                        if (!read) return std::nullopt;
                        *problem = read->ProblemAsRecordOf(worldID, levelID);
                        // An empty text means the record fits the ids in its name. Otherwise it is
                        // reported as damaged even though it parsed.
                        if (!problem->empty()) return std::nullopt;
                        return read->ToJson();
                    },
                    damaged, name);
                if (!record.is_null()) out["gamesInProgress"][name] = std::move(record);
                break;
            }
            case ArchiveKind::LastLoss:
                out["last_loss"] = ReadArchive(path, ReadAs<LossTrail>, damaged, name);
                break;
            case ArchiveKind::Daily:
                out["daily_deals"] = ReadArchive(path, ReadAs<DailyRecord>, damaged, name);
                break;
            case ArchiveKind::DailyInProgress:
                // Parsed only; the comparison with ids from the file name belongs to the
                // InProgress case.
                out["daily_progress"] = ReadArchive(path, ReadAs<GameOnProgress>, damaged, name);
                break;
            case ArchiveKind::None:
                // Damaged copies are listed by name without being opened. Other files of no known
                // kind are passed over in silence.
                if (LocalArchive::IsDamagedCopyName(name)) keptAside.push_back(name);
                break;
        }
    }
    out["damaged"] = std::move(damaged);
    out["keptAside"] = std::move(keptAside);
    std::cout << JsonText::Dump(out) << "\n";
    // Damaged records do not change the exit status, so a script has to look at the damaged
    // object.
    return 0;
}

// Deletes the archives (and any half-written staging copy); damaged copies kept aside stay,
// since they may be all that is left of a player's progress.
int RecordReset(const fs::path& folder) {
    Json deleted = Json::array();
    for (const auto& name : FileNames(folder)) {
        // A file is skipped when it is neither an archive nor a staging copy, which also spares
        // files that have nothing to do with the game.
        if (LocalArchive::KindOf(name) == ArchiveKind::None && !LocalArchive::IsStagingName(name)) continue;
        std::error_code ec;
        fs::remove(folder / name, ec);
        // Files earlier in name order are already gone when this throws; a second run carries on
        // with what is left.
        if (ec) throw UsageError((folder / name).string() + ": cannot delete (" + ec.message() + ")");
        deleted.push_back(name);
    }
    Json out;
    out["folder"] = folder.string();
    out["deleted"] = std::move(deleted);
    std::cout << JsonText::Dump(out) << "\n";
    return 0;
}

int RunRecord(const std::vector<std::string>& args) {
    if (args.size() < 2) throw UsageError("expected: record read DATA_DIR | record reset DATA_DIR --yes");
    const std::string& mode = args[0];
    const std::string& dir = args[1];
    if (mode == "read") {
        if (args.size() > 2) throw UsageError("unexpected argument \"" + args[2] + "\"");
        return RecordRead(RequireFolder(dir));
    }
    if (mode == "reset") {
        bool confirmed = false;
        // Starts after the mode and the folder. Anything other than --yes is refused before a file
        // is touched, and repeating --yes changes nothing.
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] != "--yes") throw UsageError("unexpected argument \"" + args[i] + "\"");
            confirmed = true;
        }
        // Checked before the confirmation, so a mistyped folder is reported as such even without
        // --yes.
        fs::path folder = RequireFolder(dir);
        if (!confirmed) {
            throw UsageError("refusing to delete the player's archives in " + dir + " without --yes");
        }
        return RecordReset(folder);
    }
    throw UsageError("unknown mode \"" + mode + "\" (expected read or reset)");
}

const LabRegistrar recordCommand{
    {"record",
     "record read DATA_DIR | record reset DATA_DIR --yes  the player's saved records as JSON, or delete them",
     RunRecord}};

}  // namespace
