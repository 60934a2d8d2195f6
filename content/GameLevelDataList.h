#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/GameLevel.h"
#include "content/JsonRecord.h"

// A world's levels in play order. The saved copy "world_{id}" holds the player's locks and stars.
struct GameLevelDataList {
    std::vector<GameLevel> dataList;

    // Writes this list as the world's saved copy; false (and a log line) when it cannot.
    bool Save(int32_t worldID) const;

    // The level list as the menus need it: the saved copy when it reads; otherwise the
    // shipped resource, whose text, unchanged, becomes the saved copy. Null only when the
    // shipped resource is missing or broken (one log line naming it).
    static std::shared_ptr<GameLevelDataList> Obtain(int32_t worldID);

    std::string ToJson() const { return JsonRecord::Write(*this); }
    static GameLevelDataList FromJson(const std::string& text) {
        return JsonRecord::Read<GameLevelDataList>(text);
    }
};

TESSERA_JSON_RECORD(GameLevelDataList, dataList)
