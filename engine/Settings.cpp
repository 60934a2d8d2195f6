#include "engine/Settings.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/DataFile.h"
#include "core/Json.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SaveFailures.h"

namespace engine {

namespace {
constexpr const char* SETTINGS_FILE = "settings.json";
// Damaged copies kept: settings.json.damaged, settings.json.damaged.1, ...
constexpr int DAMAGED_COPIES = 5;

struct Store {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    bool loaded = false;
    std::string loadedFrom;
    // A damaged file whose bytes could not be kept: Save never writes over it.
    std::string untouchable;
};

// Moves a damaged file to the first free copy name; the name, or empty when none could be had.
std::string KeepDamaged(const std::string& path) {
    for (int n = 0; n < DAMAGED_COPIES; ++n) {
        std::string kept = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        std::error_code ec;
        auto status = std::filesystem::symlink_status(kept, ec);
        // A name we cannot even look at is as good as taken.
        if (std::filesystem::exists(status) || (ec && ec != std::errc::no_such_file_or_directory)) continue;
        std::filesystem::rename(path, kept, ec);
        if (!ec) return kept;
    }
    return std::string();
}

Store& TheStore() {
    static Store store;
    return store;
}

void ReadFile(Store& s) {
    s.values = nlohmann::ordered_json::object();
    s.loaded = true;
    s.loadedFrom = DataFolder::Path();
    s.untouchable.clear();
    const std::string path = DataFolder::Join(SETTINGS_FILE);
    DataFile::Result file = DataFile::Read(path, Settings::MAX_FILE_BYTES);
    if (file.status == DataFile::Status::Missing) return;
    if (file.status == DataFile::Status::NotAFile || file.status == DataFile::Status::Unreadable) {
        // A folder (or a pipe, a device) under our name is not ours to read or move: defaults,
        // and saving replaces it only where a file can take its place.
        Log::Write(
            "Settings: " + path + " is " +
            (file.status == DataFile::Status::NotAFile ? file.reason : "unreadable (" + file.reason + ")") +
            ", using defaults");
        if (file.status == DataFile::Status::Unreadable) s.untouchable = path;
        return;
    }
    std::string problem;
    std::optional<nlohmann::ordered_json> parsed;
    if (file.status == DataFile::Status::TooLarge) {
        problem = file.reason;
    } else {
        parsed = JsonText::Parse(file.bytes, &problem);
        if (parsed && !parsed->is_object()) problem = "not a JSON object";
    }
    if (!parsed || !parsed->is_object()) {
        // The player's name and counters may be all in there: the next save must not destroy them.
        std::string kept = KeepDamaged(path);
        if (kept.empty()) s.untouchable = path;
        Log::Write(
            "Settings: " + path + " is damaged, using defaults (" + problem + "); " +
            (kept.empty() ? "it could not be kept aside and will not be written over" : "kept as " + kept));
        return;
    }
    s.values = std::move(*parsed);
}

// The data folder may change (tests, --data-dir) after the first read.
Store& Loaded() {
    auto& s = TheStore();
    if (!s.loaded || s.loadedFrom != DataFolder::Path()) ReadFile(s);
    return s;
}
}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    const auto wide = it->get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) return defaultValue;
    return static_cast<int>(wide);
}

void Settings::SetInt(const std::string& key, int value) { Loaded().values[key] = value; }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Settings::SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }

bool Settings::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Settings::DeleteKey(const std::string& key) { Loaded().values.erase(key); }

void Settings::DeleteAll() { Loaded().values = nlohmann::ordered_json::object(); }

bool Settings::Save() {
    auto& s = Loaded();
    const std::string path = DataFolder::Join(SETTINGS_FILE);
    if (s.untouchable == path) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            SaveFailures::Report();
            return false;
        }
        s.untouchable.clear();  // the player moved it away: writing is safe again
    }
    // A name typed on a device may hold bytes that are not UTF-8; they are replaced, not thrown on.
    const std::string text = s.values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string problem;
    if (!AtomicFile::Write(path, text, &problem)) {
        Log::Write("Settings: cannot save " + problem);
        SaveFailures::Report();
        return false;
    }
    return true;
}

void Settings::Load() { ReadFile(TheStore()); }

}  // namespace engine
