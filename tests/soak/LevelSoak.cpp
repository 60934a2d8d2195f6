// A long session in one process: every shipped level in turn (but the first, which opens on its
// tutorial), played to its win by the solver's
// picks and drawn by the software rasteriser at the desktop window's size, LEVELS times in all
// (1,000 unless told). Every ten levels it prints what the process holds: resident memory, open
// files, pictures in the texture cache, stretched copies and open fonts. It holds flat when,
// after the first ten levels, resident memory stays within 2 MB of its value then and the
// counts do not grow; the last line says whether it did (exit 1 when not).
//   tests/soak/level_soak.sh BUILD_DIR [LEVELS]   (slow: not part of ./test.sh)
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/gameplay/DeepestLevel.h"
#include "board/BoardSolver.h"
#include "board_view/RTTileMapDataSource.h"
#include "content/PlayerProgress.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/FontCache.h"
#include "engine/render/FrameCompositor.h"
#include "engine/render/Graphics.h"
#include "engine/render/ScaledTextures.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameController.h"
#include "gameplay/GameScene.h"

using namespace engine;

namespace {

struct Sample {
    int levels = 0;
    double rssMb = 0;
    int files = 0;
    size_t textures = 0;
    size_t stretched = 0;
    size_t fonts = 0;
};

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

int OpenFiles() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(dir)) n += e->d_name[0] != '.';
        closedir(dir);
    }
    return n - 1;  // the listing's own
}

std::vector<std::pair<int32_t, int32_t>> ShippedLevels() {
    std::vector<std::pair<int32_t, int32_t>> levels;
    const std::string root = std::string(TESSERA_SOURCE_DIR) + "/resources/data";
    for (int32_t world = 1;; ++world) {
        int32_t found = 0;
        for (int32_t level = 1;; ++level, ++found) {
            std::ifstream map(root + "/world_" + std::to_string(world) + "/" + std::to_string(level) +
                              ".json");
            if (!map) break;
            // The first level opens on its tutorial, which a player reads once.
            if (world > 1 || level > 1) levels.emplace_back(world, level);
        }
        if (found == 0) break;
    }
    return levels;
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    Log::SetQuiet(true);
    // Before the engine, which tears down the kept services that point at it.
    PlayerProgress playerProgress;
    TestEngine engine;
    engine.UseTempDataFolder();
    std::unique_ptr<Graphics> graphics = Graphics::OpenHeadless(540, 960);
    if (!graphics) {
        std::fprintf(stderr, "level soak: no headless graphics\n");
        return 2;
    }
    EventSystem::Install();
    Scenes::Register("GameScene", [&](Node* root) { GameScene::Build(root, playerProgress); });
    const auto levels = ShippedLevels();
    auto frame = [&] {
        Runtime::StepFrames(1, 1.0f / 60);
        FrameRenderer::Render(*graphics);
    };
    auto controller = [] { return Scenes::CurrentRoot()->GetComponent<GameController>(); };

    std::printf("%8s %9s %6s %9s %10s %6s\n", "levels", "RSS MB", "files", "textures", "stretched", "fonts");
    std::vector<Sample> samples;
    int lost = 0;
    for (int played = 0; played < wanted; ++played) {
        const auto level = levels[static_cast<size_t>(played) % levels.size()];
        SaveDealtGame(playerProgress, level, 0);
        Scenes::Load("GameScene");
        for (int i = 0; i < 600 && !(controller() && controller()->IsPlaying()); ++i) frame();
        GameController* c = controller();
        if (!c || !c->IsPlaying()) {
            std::fprintf(stderr, "level soak: world %d level %d did not open\n", level.first, level.second);
            return 2;
        }
        const BoardSolver::Result plan = BoardSolver::Solve(*c->tileMapDataSource->Map());
        for (auto [layer, cell] : plan.picks) {
            Vector2 at;
            if (c->ScreenPointOfTile(layer, cell, &at)) c->OnBoardPressed(at);
            // A quick player: a pick every seven frames, as soon as the last one has landed.
            for (int i = 0; i < 7; ++i) frame();
        }
        // The win's files, one a frame, and its popup up.
        for (int i = 0; i < 90; ++i) frame();
        // The player reads the win's card: the game waits, as the window's loop does at rest.
        graphics->Rest();
        if (!c->gameCompleted) {
            ++lost;
            std::fprintf(stderr, "level soak: world %d level %d was not won\n", level.first, level.second);
        }
        if ((played + 1) % 10 == 0) {
            Sample s{played + 1,
                     ResidentMb(),
                     OpenFiles(),
                     graphics->Textures().Size(),
                     graphics->Compositor().Scaled()->Count(),
                     FontCache::Shared().OpenFiles()};
            samples.push_back(s);
            std::printf("%8d %9.1f %6d %9zu %10zu %6zu\n", s.levels, s.rssMb, s.files, s.textures,
                        s.stretched, s.fonts);
            std::fflush(stdout);
        }
    }
    Runtime::Reset();

    // Flat: resident memory within 2 MB of its value after the first ten levels; files and fonts
    // no more than then; pictures and stretched copies no more than the most of the first pass
    // over every level (each world brings its own tiles and background).
    const Sample& first = samples.front();
    Sample most = first;
    double highest = first.rssMb;
    bool countsFlat = true;
    for (const Sample& s : samples) {
        highest = std::max(highest, s.rssMb);
        if (static_cast<size_t>(s.levels) <= levels.size()) {
            most.textures = std::max(most.textures, s.textures);
            most.stretched = std::max(most.stretched, s.stretched);
            continue;
        }
        countsFlat = countsFlat && s.files <= first.files && s.fonts <= first.fonts &&
                     s.textures <= most.textures && s.stretched <= most.stretched;
    }
    const bool flat = highest - first.rssMb <= 2.0 && countsFlat && lost == 0;
    std::printf("%d levels (%d not won): resident memory %.1f MB after ten, at most %.1f MB (+%.1f); %s\n",
                wanted, lost, first.rssMb, highest, highest - first.rssMb, flat ? "flat" : "NOT FLAT");
    return flat ? 0 : 1;
}
