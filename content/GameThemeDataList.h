#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/GameTheme.h"
#include "content/JsonRecord.h"

// The theme catalogue in display order.
struct GameThemeDataList {
    std::vector<GameTheme> gameThemes;

    // First theme with that itemID, or null.
    GameTheme* SearchTheme(int32_t themeID);
    // First theme marked active, or null.
    GameTheme* GetActiveTheme();

    std::string ToJson() const { return JsonRecord::Write(*this); }
    static GameThemeDataList FromJson(const std::string& text) {
        return JsonRecord::Read<GameThemeDataList>(text);
    }
};

TESSERA_JSON_RECORD(GameThemeDataList, gameThemes)
