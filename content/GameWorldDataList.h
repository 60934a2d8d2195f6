#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/GameWorld.h"
#include "content/JsonRecord.h"

// The worlds in play order. The saved copy "game_worlds" holds the player's world unlocks.
struct GameWorldDataList {
    std::vector<GameWorld> dataList;

    // The saved world list, or null when absent or unreadable (an unreadable one is kept
    // aside as game_worlds.damaged).
    static std::unique_ptr<GameWorldDataList> LoadLocal();
    // False (and a log line) when it cannot be written.
    bool Save() const;

    std::string ToJson() const { return JsonRecord::Write(*this); }
    static GameWorldDataList FromJson(const std::string& text) {
        return JsonRecord::Read<GameWorldDataList>(text);
    }
};

TESSERA_JSON_RECORD(GameWorldDataList, dataList)
