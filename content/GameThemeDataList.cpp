/*
 * Searches the themes in list order and returns pointers into the vector, valid only until it
 * reallocates.
 */
#include "content/GameThemeDataList.h"

GameTheme* GameThemeDataList::SearchTheme(int32_t themeID) {
    for (auto& theme : gameThemes) {
        if (theme.itemID == themeID) return &theme;
    }
    return nullptr;
}

GameTheme* GameThemeDataList::GetActiveTheme() {
    for (auto& theme : gameThemes) {
        if (theme.active) return &theme;
    }
    return nullptr;
}
