#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include <memory>

#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "core/Util.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSelection.h"

// The shipped level with the most tiles, as world and level ids, over every world shipped: the
// game scene's figures are taken where the work is largest.
inline std::pair<int32_t, int32_t> DeepestLevel() {
    const std::filesystem::path root = std::filesystem::path(TESSERA_SOURCE_DIR) / "resources/data";
    std::pair<int32_t, int32_t> best{1, 1};
    int32_t most = 0;
    for (int32_t world = 1; std::filesystem::is_directory(root / ("world_" + std::to_string(world)));
         ++world) {
        for (int32_t level = 1;; ++level) {
            const auto path = root / ("world_" + std::to_string(world)) / (std::to_string(level) + ".json");
            if (!std::filesystem::exists(path)) break;
            std::string error;
            auto map = TileMap::LoadFile(path.string(), &error);
            if (map && map->totalTile > most) {
                most = map->totalTile;
                best = {world, level};
            }
        }
    }
    return best;
}

// The level chosen as a level choice would (locks aside) and saved as a game in play, dealt from
// a fixed seed, so the game scene opens it as it resumes a saved game.
inline void SaveDealtGame(std::pair<int32_t, int32_t> level, int32_t currentMatches) {
    Util::Seed(3);
    std::string problem;
    GameSelection::SelectLevel(level.first, level.second, &problem, true);
    auto record = GameOnProgress::Load(level.first, level.second);
    record->rtTileMap = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(record->tileMap));
    TileDealer::Deal(*record->rtTileMap, 28);
    record->currentMatches = currentMatches;
    record->Save();
}
