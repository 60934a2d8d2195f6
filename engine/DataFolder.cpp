#include "engine/DataFolder.h"

#include <SDL.h>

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
        if (char* pref = SDL_GetPrefPath("Tessera", "Tessera")) {
            gPath = WithoutTrailingSeparator(pref);
            SDL_free(pref);
        } else {
            gPath = "data";
            std::error_code ec;
            std::filesystem::create_directories(gPath, ec);
            Log::Write("DataFolder: no preference folder (" + std::string(SDL_GetError()) +
                       "), using ./data");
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
