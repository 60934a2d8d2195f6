#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameTheme.h"
#include "core/Json.h"

// The theme catalogue in display order.
struct GameThemeDataList {
    std::vector<GameTheme> gameThemes;

    // First theme with that itemID, or null.
    GameTheme* SearchTheme(int32_t themeID);
    // First theme marked active, or null.
    GameTheme* GetActiveTheme();

    JsonRecord::Json ToJson() const { return JsonRecord::ToJson(*this); }
    std::string ToJsonText() const { return JsonRecord::ToJsonText(*this); }
    static std::optional<GameThemeDataList> FromJsonText(std::string_view text, std::string* error) {
        return JsonRecord::FromJsonText<GameThemeDataList>(text, error);
    }
};

TESSERA_JSON_RECORD(GameThemeDataList, gameThemes)
