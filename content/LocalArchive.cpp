#include "content/LocalArchive.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include "content/Constant.h"
#include "content/ZipUtil.h"
#include "core/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SaveFailures.h"

namespace fs = std::filesystem;

namespace {

// Damaged files whose bytes could not be kept: writing over them would lose the player's data.
std::set<std::string>& Untouchable() {
    static std::set<std::string> paths;
    return paths;
}

bool Taken(const fs::path& path) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    // A name we cannot even look at is as good as taken.
    return ec ? ec != std::errc::no_such_file_or_directory : fs::exists(status);
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::string CopyName(const std::string& path, int32_t number) {
    return number == 0 ? path + ".damaged" : path + ".damaged." + std::to_string(number);
}

// The first free name for a damaged copy; with all taken, the oldest regular copy is removed to
// make room. Empty when no name can be had.
std::string FreeCopyName(const std::string& path) {
    std::string oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    for (int32_t n = 0; n < LocalArchive::MAX_DAMAGED_COPIES; ++n) {
        std::string name = CopyName(path, n);
        if (!Taken(name)) return name;
        std::error_code ec;
        fs::file_time_type time = fs::last_write_time(name, ec);
        if (!ec && IsRegularFile(name) && time < oldestTime) {
            oldest = name;
            oldestTime = time;
        }
    }
    std::error_code ec;
    if (oldest.empty() || !fs::remove(oldest, ec)) return std::string();
    return oldest;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An optionally negative decimal number, as the game writes ids.
bool IsNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return AllDigits(text);
}

bool StripSuffix(std::string_view& name, std::string_view suffix) {
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return false;
    name.remove_suffix(suffix.size());
    return true;
}

}  // namespace

std::string LocalArchive::PathOf(const std::string& fileName) { return engine::DataFolder::Join(fileName); }

bool LocalArchive::Exists(const std::string& fileName) { return FileExists(PathOf(fileName)); }

bool LocalArchive::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string LocalArchive::ReadText(const std::string& path) {
    std::vector<uint8_t> bytes = ZipUtil::ReadZipEntry(path, Constant::PASSWORD, Constant::DEFAULT_ENTRY);
    if (bytes.empty())
        throw std::runtime_error(std::string("no ") + Constant::DEFAULT_ENTRY + " entry or an empty one");
    return std::string(bytes.begin(), bytes.end());
}

bool LocalArchive::WriteText(const std::string& fileName, const std::string& text) {
    std::string path = PathOf(fileName);
    if (Untouchable().count(path)) {
        // Once the damaged file is gone (the player moved it away), writing is safe again.
        if (Taken(path)) {
            engine::SaveFailures::Report();
            return false;
        }
        Untouchable().erase(path);
    }
    try {
        ZipUtil::WriteZipFile(path, Constant::PASSWORD, Constant::DEFAULT_ENTRY, text);
        return true;
    } catch (const std::exception& e) {
        // The writer's message names the file.
        engine::Log::Write(std::string("Oops... cannot save ") + e.what());
        engine::SaveFailures::Report();
        return false;
    }
}

LocalArchive::ArchiveKind LocalArchive::KindOf(std::string_view name) {
    if (name == Constant::LOCAL_GAMECONFIG_FILE) return ArchiveKind::Config;
    if (name == Constant::LOCAL_WORLD_FILE) return ArchiveKind::Worlds;
    if (name == Constant::LOCAL_STATS_FILE) return ArchiveKind::Statistics;
    if (name == Constant::LOCAL_LAST_LOSS_FILE) return ArchiveKind::LastLoss;
    if (name == Constant::LOCAL_DAILY_FILE) return ArchiveKind::Daily;
    if (name == Constant::LOCAL_DAILY_PROGRESS_FILE) return ArchiveKind::DailyInProgress;
    if (name.rfind("world_", 0) == 0 && IsNumber(name.substr(6))) return ArchiveKind::Levels;
    if (name.rfind("onprogress_", 0) == 0) {
        std::string_view ids = name.substr(11);
        size_t split = ids.find('_', 1);
        if (split != std::string_view::npos && IsNumber(ids.substr(0, split)) &&
            IsNumber(ids.substr(split + 1)))
            return ArchiveKind::InProgress;
    }
    return ArchiveKind::None;
}

bool LocalArchive::IsStagingName(std::string_view name) {
    const std::string_view target = AtomicFile::TargetOfTempName(name);
    if (target.empty()) return false;
    return target == "settings.json" || target == "events.log" || KindOf(target) != ArchiveKind::None;
}

bool LocalArchive::IsDamagedCopyName(std::string_view name) {
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && AllDigits(name.substr(dot + 1))) name = name.substr(0, dot);
    return StripSuffix(name, ".damaged");
}

int32_t LocalArchive::RemoveStaleStaging() {
    const std::string folder = engine::DataFolder::Path();
    int32_t removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Never through a link: only our own files, where they are.
        if (!IsStagingName(name) || !IsRegularFile(entry.path())) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError)) ++removed;
    }
    if (removed > 0)
        engine::Log::Write("Removed " + std::to_string(removed) +
                           " half-written file(s) left by an interrupted save");
    return removed;
}

bool LocalArchive::SetAside(const std::string& path, const std::string& reason) {
    std::string kept = FreeCopyName(path);
    std::error_code ec;
    if (!kept.empty()) {
        fs::rename(path, kept, ec);
        // Some file systems refuse a rename; a copy keeps the bytes just as well.
        if (ec) fs::copy_file(path, kept, fs::copy_options::none, ec);
    }
    if (kept.empty() || ec) {
        Untouchable().insert(path);
        engine::Log::Write("Oops... " + path + " is unreadable (" + reason + ") and could not be kept aside" +
                           (ec ? " (" + ec.message() + ")" : std::string(" (no free name)")) +
                           "; playing on from memory without writing over it");
        return false;
    }
    // The copy's age is when it was kept, so the oldest is the one to drop once all names are taken.
    fs::last_write_time(kept, fs::file_time_type::clock::now(), ec);
    engine::Log::Write("Oops... " + path + " is unreadable (" + reason + "); kept as " + kept);
    return true;
}

void LocalArchive::Unreadable(const std::string& path, const std::string& reason, OnDamage onDamage) {
    if (onDamage == OnDamage::SetAside) {
        SetAside(path, reason);
    } else {
        engine::Log::Write("Oops... " + path + " is unreadable (" + reason + ")");
    }
}
