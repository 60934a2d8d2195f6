#include "tools/designer/GameLauncher.h"

#include <filesystem>
#include <system_error>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/DataFolder.h"
#include "tools/designer/DesignerOptions.h"

extern char** environ;

namespace fs = std::filesystem;

std::vector<std::string> GameLauncher::PlayArguments(const std::string& mapPath) {
    return {"--scene", "GameScene", "--map", mapPath, "--data-dir", engine::DataFolder::Join("play")};
}

std::string GameLauncher::GameExecutable() {
    const std::string& chosen = DesignerOptions::Current().game;
    if (!chosen.empty()) return chosen;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "tessera";
    fs::path dir = self.parent_path();
    for (const fs::path& candidate : {dir / "tessera", dir / ".." / ".." / "app" / "tessera"}) {
        if (fs::is_regular_file(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return (dir / "tessera").string();
}

bool GameLauncher::PlayMap(const std::string& mapPath, std::string* error) {
    Reap();
    std::string program = GameExecutable();
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) {
        if (error) *error = program + ": the game is not built (build the tessera target, or pass --game)";
        return false;
    }
    std::vector<std::string> args = PlayArguments(mapPath);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Spawned directly, never through a shell: the map path is passed as one argument whatever
    // it contains.
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = program + ": cannot start the game";
        return false;
    }
    return true;
}

void GameLauncher::Reap() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}
