#include "content/GameLevelDataList.h"

#include "content/GameWorld.h"
#include "content/LevelProgress.h"
#include "content/LocalArchive.h"
#include "content/RequestUrl.h"
#include "engine/Log.h"
#include "engine/Resources.h"

bool GameLevelDataList::Save(int32_t worldID) const {
    return LocalArchive::Save(GameWorld::GetFileUrl(worldID), *this);
}

std::shared_ptr<GameLevelDataList> GameLevelDataList::Obtain(PlayerProgress& playerProgress,
                                                             int32_t worldID) {
    GameWorld world;
    world.worldID = worldID;
    const bool existed = LocalArchive::Exists(world.GetFileUrl());
    if (auto saved = world.LoadLocal(playerProgress))
        return std::shared_ptr<GameLevelDataList>(std::move(saved));

    std::string name = RequestUrl::GetGameLevelUrl(worldID);
    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) return nullptr;
    std::string error;
    std::optional<GameLevelDataList> read = FromJsonText(*text, &error);
    if (!read) {
        engine::Log::Write("Oops... resource " + name + " does not parse: " + error);
        return nullptr;
    }
    auto levels = std::make_shared<GameLevelDataList>(std::move(*read));
    // A damaged saved copy (kept aside) gets back what the other files know of it; a missing one
    // what the record knows. The shipped text as it stands otherwise, so the saved copy starts
    // out byte for byte the resource.
    const bool changed = existed ? LevelProgress::Rebuild(playerProgress, worldID, *levels)
                                 : LevelProgress::Reconcile(playerProgress, worldID, *levels);
    if (!changed) LocalArchive::WriteText(world.GetFileUrl(), *text);
    return levels;
}
