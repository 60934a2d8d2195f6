/*
 * Keeps one process-wide folder path and works it out on first need. Set fixes it outright;
 * otherwise the first Path or Join call derives it from the environment, brings over an older
 * folder and creates the result. Both routes fill gPath and raise gResolved, so later calls reuse
 * the path until Reset clears them.
 */
#include "engine/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {
std::string gPath;
bool gResolved = false;

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}
}  // namespace

std::string DataFolder::DefaultPathFrom(const std::string& xdgDataHome, const std::string& home) {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return WithoutTrailingSeparator(xdgDataHome) + "/tessera";
    if (!home.empty()) return WithoutTrailingSeparator(home) + "/.local/share/tessera";
    return {};
}

std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string path = DefaultPathFrom(xdg ? xdg : "", home ? home : "");
    if (path.empty()) return ".tessera";
    // Earlier builds kept the player's files in SDL's preference folder; a player who
    // played one keeps them. A rename within one file system, or nothing at all.
    std::error_code ec;
    const std::filesystem::path old = std::filesystem::path(path).parent_path() / "Tessera" / "Tessera";
    // Moves only when nothing exists at the new path yet, so a folder already in use is not
    // replaced.
    if (!std::filesystem::exists(path, ec) && std::filesystem::is_directory(old, ec) &&
        !std::filesystem::is_empty(old, ec)) {
        std::filesystem::rename(old, path, ec);
        // remove deletes a directory only when it is empty, so the outer folder stays if it holds
        // anything else.
        if (!ec) std::filesystem::remove(old.parent_path(), ec);
    }
    return path;
}

bool DataFolder::Set(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Stored even when creation failed: after a false return, Path still gives this folder, not
    // the default.
    gPath = WithoutTrailingSeparator(path);
    gResolved = true;
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Log::Write("DataFolder: cannot create " + path);
        return false;
    }
    return true;
}

const std::string& DataFolder::Path() {
    if (!gResolved) {
        // Raised before the attempt, so a failed creation is logged once and not retried on each
        // call.
        gResolved = true;
        gPath = WithoutTrailingSeparator(DefaultPath());
        std::error_code ec;
        std::filesystem::create_directories(gPath, ec);
        if (ec) Log::Write("DataFolder: cannot create " + gPath + " (" + ec.message() + ")");
    }
    return gPath;
}

bool DataFolder::IsResolved() { return gResolved; }

void DataFolder::Reset() {
    gPath.clear();
    gResolved = false;
}

std::string DataFolder::Join(const std::string& fileName) { return Path() + "/" + fileName; }

}  // namespace engine
