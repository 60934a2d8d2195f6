#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameWorld.h"
#include "core/Json.h"

// The worlds in play order. The saved copy "game_worlds" holds the player's world unlocks.
struct GameWorldDataList {
    std::vector<GameWorld> dataList;

    // The saved world list, or null when absent or unreadable (an unreadable one is kept
    // aside as game_worlds.damaged).
    static std::unique_ptr<GameWorldDataList> LoadLocal();
    // False (and a log line) when it cannot be written.
    bool Save() const;

    JsonRecord::Json ToJson() const { return JsonRecord::ToJson(*this); }
    std::string ToJsonText() const { return JsonRecord::ToJsonText(*this); }
    static std::optional<GameWorldDataList> FromJsonText(std::string_view text, std::string* error) {
        return JsonRecord::FromJsonText<GameWorldDataList>(text, error);
    }
};

TESSERA_JSON_RECORD(GameWorldDataList, dataList)
