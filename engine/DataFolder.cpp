#include "engine/DataFolder.h"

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

// The per-user folder of the desktop's conventions; the game itself passes the
// platform's preference folder to Set.
std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/Tessera/Tessera";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/share/Tessera/Tessera";
    return {};
}
}  // namespace

bool DataFolder::Set(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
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
        gResolved = true;
        std::string folder = UserDataFolder();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (!folder.empty() && std::filesystem::is_directory(folder, ec)) {
            gPath = WithoutTrailingSeparator(folder);
        } else {
            gPath = "data";
            std::filesystem::create_directories(gPath, ec);
            Log::Write("DataFolder: no user data folder, using ./data");
        }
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
