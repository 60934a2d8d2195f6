#include "tools/designer/GameLauncher.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/DataFolder.h"
#include "progress/GameOnProgress.h"
#include "tools/designer/DesignerOptions.h"

extern char** environ;

namespace fs = std::filesystem;

std::string GameLauncher::PlayFolder() { return engine::DataFolder::Join("play"); }

bool GameLauncher::PreparePlay(const TileMap& map, std::string* error) {
    const std::string designerFolder = engine::DataFolder::Path();
    const std::string playFolder = PlayFolder();
    // The record is written the way the game writes it, so the game reads it without a special
    // case; only the folder differs, and it is the designer's own again right after.
    bool ok = engine::DataFolder::Set(playFolder);
    if (ok) ok = GameOnProgress::CreatePrepared(WORLD, LEVEL, map).Save();
    engine::DataFolder::Set(designerFolder);
    if (!ok && error) *error = playFolder + ": cannot write the game in progress for the game";
    return ok;
}

std::vector<std::string> GameLauncher::PlayArguments(bool headless) {
    std::vector<std::string> args{"--scene", "GameScene",           "--world",    std::to_string(WORLD),
                                  "--level", std::to_string(LEVEL), "--data-dir", PlayFolder()};
    if (headless) args.push_back("--headless");
    return args;
}

std::string GameLauncher::GameExecutable() {
    const std::string& chosen = DesignerOptions::Current().game;
    if (!chosen.empty()) return chosen;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "tessera";
    fs::path dir = self.parent_path();
    // The build puts the game and the designer side by side.
    const fs::path beside = dir / "tessera";
    if (fs::is_regular_file(beside, ec)) return fs::weakly_canonical(beside, ec).string();
    return beside.string();
}

bool GameLauncher::PlayMap(const TileMap& map, std::string* error) {
    Reap();
    std::string program = GameExecutable();
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) {
        if (error) *error = program + ": the game is not built (build the tessera target, or pass --game)";
        return false;
    }
    if (!PreparePlay(map, error)) return false;
    // A headless designer (a script, a test) starts a headless game: no window appears.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool headless = driver != nullptr && std::strcmp(driver, "dummy") == 0;
    std::vector<std::string> args = PlayArguments(headless);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Spawned directly, never through a shell: every argument arrives as it is.
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        if (error) *error = program + ": cannot start the game";
        return false;
    }
    // A headless game builds its scene, steps a frame and ends: waiting for it keeps a scripted
    // run in step, and a game that cannot open the map says so here.
    if (headless) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            if (error)
                *error = program + ": the game could not open the map (see " + PlayFolder() + "/log.txt)";
            return false;
        }
    }
    return true;
}

void GameLauncher::Reap() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}
