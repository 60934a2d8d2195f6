#include "engine/InstallLayout.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

std::string InstallLayout::InstalledResourceDir(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(exeDir) / ".." / "share" / "tessera";
    // The theme catalogue is read first at start-up: without it the folder is no install of ours.
    if (!std::filesystem::is_regular_file(dir / "themes.json", ec)) return {};
    const std::filesystem::path clean = std::filesystem::weakly_canonical(dir, ec);
    return ec ? dir.string() : clean.string();
}

std::string InstallLayout::ResourceDir() {
    std::string exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    const std::string installed = InstalledResourceDir(exeDir);
    if (!installed.empty()) return installed;
#ifdef TESSERA_DEFAULT_RESOURCE_DIR
    return TESSERA_DEFAULT_RESOURCE_DIR;
#else
    return "resources";
#endif
}

}  // namespace engine
