#include "content/ResourceManager.h"

#include <optional>

#include "board/RTTileMap.h"
#include "content/GameTheme.h"
#include "content/PlayerProgress.h"
#include "content/TileSetDataList.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"

void ResourceManager::Awake() {
    if (instance && instance != this) {
        // The start-up scene came round again: the first manager stays.
        GetNode()->Destroy();
        return;
    }
    instance = this;
}

void ResourceManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ResourceManager::LoadThemeResources(const PlayerProgress& playerProgress) {
    const GameTheme* theme =
        playerProgress.gameThemeDataList ? playerProgress.gameThemeDataList->GetActiveTheme() : nullptr;
    if (!theme) {
        engine::Log::Write("Oops... no active theme to load");
        return;
    }
    LoadThemeResources(*theme);
}

bool ResourceManager::LoadThemeResources(const GameTheme& theme) {
    arrayTiles.clear();
    themeBackground = nullptr;
    if (!pictureLoader) {
        engine::Log::Write("Oops... no picture loader for the theme's pictures");
        return false;
    }
    themeBackground = pictureLoader(theme.background);

    std::optional<std::string> text = engine::Resources::LoadText(theme.tileSet);
    if (!text) return false;
    std::string error;
    std::optional<TileSetDataList> tileSet = TileSetDataList::FromJsonText(*text, &error);
    if (!tileSet) {
        engine::Log::Write("Oops... tile set " + theme.tileSet + " does not parse: " + error);
        return false;
    }
    // Every name costs a picture load; no board can deal from more than this anyway.
    if (tileSet->tiles.size() > static_cast<size_t>(RTTileMap::MAX_TILE_SET_SIZE)) {
        engine::Log::Write("Oops... tile set " + theme.tileSet + " lists " +
                           std::to_string(tileSet->tiles.size()) + " pictures, more than " +
                           std::to_string(RTTileMap::MAX_TILE_SET_SIZE));
        return false;
    }
    arrayTiles.reserve(tileSet->tiles.size());
    for (const auto& name : tileSet->tiles) arrayTiles.push_back(pictureLoader(name));
    return true;
}
