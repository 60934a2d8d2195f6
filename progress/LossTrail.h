#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/RTTileMap.h"
#include "core/Json.h"

// One move of a game as it was played. A pick (a tap's or a hint's) names its tile; an undo
// is just that; a shuffle or a revive re-deals pictures at random, so it keeps the board as it
// left it instead of the draw that made it.
struct LossMove {
    int32_t layerIndex = -1;
    int32_t cellIndex = -1;
    bool undo = false;
    std::unique_ptr<RTTileMap> board;

    bool IsPick() const { return !undo && !board; }
    void AfterJsonRead() const;
};

TESSERA_JSON_RECORD(LossMove, layerIndex, cellIndex, undo, board)

// The last lost game: the board it started from and every move after, kept in the data folder
// as "last_loss" at each loss, so the game (and the lab) can read back where the win slipped
// away. A game resumed from a save starts its trail where it was resumed.
struct LossTrail {
    int32_t worldID = 0;
    int32_t levelID = 0;
    // The start is the deal itself; false when the game was resumed from a save.
    bool fromDeal = true;
    std::unique_ptr<RTTileMap> start;
    std::vector<LossMove> arrayMoves;

    // Far beyond any game: a level's tiles picked and undone many times over. A longer game
    // keeps no trail rather than an ever-growing one.
    static constexpr size_t MAX_MOVES = 20'000;

    bool Save() const;
    // None when the file is absent or unreadable (logged).
    static std::unique_ptr<LossTrail> Load();
    static std::unique_ptr<LossTrail> LoadPath(const std::string& path);

    JsonRecord::Json ToJson() const { return JsonRecord::ToJson(*this); }
    std::string ToJsonText() const;
    static std::optional<LossTrail> FromJsonText(std::string_view text, std::string* error);
    void AfterJsonRead() const;
};

TESSERA_JSON_RECORD(LossTrail, worldID, levelID, fromDeal, start, arrayMoves)
