/*
 * Loads a theme's background and tile pictures into the manager that stays as the single instance.
 * A load either goes ahead, or parks the theme in waitingFor while its files are still arriving;
 * the arrival callback registered in Awake then tries the parked theme again. The pictures come
 * from pictureLoader, which has to be set before a load can succeed.
 */
#include "content/ResourceManager.h"

#include <optional>

#include "board/RTTileMap.h"
#include "content/GameTheme.h"
#include "content/PlayerProgress.h"
#include "content/TileSetDataList.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"

namespace {
const std::vector<std::string> PICTURE_EXTENSIONS = {".png", ".jpg"};
}

void ResourceManager::Awake() {
    if (instance && instance != this) {
        // The start-up scene came round again: the first manager stays.
        GetNode()->Destroy();
        return;
    }
    instance = this;
    // The static makes the registration happen once per process, however many managers awake. The
    // callback looks up the instance when it runs, so it also serves a later manager.
    static const bool listening = [] {
        engine::Resources::OnArrival([] {
            if (!instance || !instance->waitingFor) return;
            // Copied, because LoadThemeResources resets waitingFor at its start and a reference
            // into it would be left dangling.
            const GameTheme theme = *instance->waitingFor;
            instance->LoadThemeResources(theme);
        });
        return true;
    }();
    (void)listening;
}

bool ResourceManager::Arriving(const GameTheme& theme) {
    if (!engine::Resources::Arriving()) return false;
    if (engine::Resources::Arriving(theme.background, PICTURE_EXTENSIONS) ||
        engine::Resources::Arriving(theme.tileSet, {".json", ".txt"}))
        return true;
    // The picture names are known only once the tile set itself is here. One that is missing or
    // does not parse answers false, so the load goes on and fails instead of waiting.
    std::optional<std::string> text = engine::Resources::LoadText(theme.tileSet);
    if (!text) return false;
    std::string unread;
    std::optional<TileSetDataList> tileSet = TileSetDataList::FromJsonText(*text, &unread);
    if (!tileSet) return false;
    for (const auto& name : tileSet->tiles) {
        if (engine::Resources::Arriving(name, PICTURE_EXTENSIONS)) return true;
    }
    return false;
}

bool ResourceManager::ActiveThemeArriving(const PlayerProgress& playerProgress) {
    const GameTheme* theme =
        playerProgress.gameThemeDataList ? playerProgress.gameThemeDataList->GetActiveTheme() : nullptr;
    return theme && Arriving(*theme);
}

void ResourceManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the first manager.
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
    // A new request replaces the one still waiting, so a late arrival cannot bring back an older
    // theme.
    waitingFor.reset();
    if (Arriving(theme)) {
        waitingFor = theme;
        engine::Log::Write("The pictures of theme " + theme.title + " are still on their way");
        return false;
    }
    // Cleared only after the arrival check, so the previous theme's pictures stay in place during
    // a wait. A failure further down leaves no tiles.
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
    // Pictures keep the order of the tile set, so an index into arrayTiles is also the position of
    // the name in the list.
    for (const auto& name : tileSet->tiles) arrayTiles.push_back(pictureLoader(name));
    return true;
}
