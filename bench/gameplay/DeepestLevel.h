#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <memory>

#include "board/DeepestLevel.h"
#include "board/RTTileMap.h"
#include "board/TileDealer.h"
#include "board/TileMap.h"
#include "content/PlayerProgress.h"
#include "core/Util.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSelection.h"

// The deepest level (board/DeepestLevel.h: most tiles, then most layers), as world and level
// ids: the game scene's figures are taken where the work is largest.
inline std::pair<int32_t, int32_t> DeepestLevel() {
    const auto deepest = FindDeepestLevel(std::string(TESSERA_SOURCE_DIR) + "/resources/data");
    return deepest ? std::pair{deepest->world, deepest->level} : std::pair<int32_t, int32_t>{1, 1};
}

// The level chosen as a level choice would (locks aside) and saved as a game in play, dealt from
// a fixed seed, so the game scene opens it as it resumes a saved game.
inline void SaveDealtGame(PlayerProgress& playerProgress, std::pair<int32_t, int32_t> level,
                          int32_t currentMatches) {
    Util::Seed(3);
    std::string problem;
    GameSelection::SelectLevel(playerProgress, level.first, level.second, &problem, true);
    auto record = GameOnProgress::Load(level.first, level.second);
    record->rtTileMap = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(record->tileMap));
    TileDealer::Deal(*record->rtTileMap, 28);
    record->currentMatches = currentMatches;
    record->Save();
}
