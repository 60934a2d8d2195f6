#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/GameLevelDataList.h"
#include "core/Json.h"

class PlayerProgress;

// One world (chapter).
struct GameWorld {
    int32_t worldID = 0;
    std::string title;
    std::string longtitle;
    bool isLocked = false;

    // "world_{id}", the saved level list's file name.
    std::string GetFileUrl() const { return GetFileUrl(worldID); }
    static std::string GetFileUrl(int32_t worldID);

    // The saved level list of this world, or null when absent or unreadable (an unreadable
    // one is kept aside as world_{id}.damaged before the caller rebuilds it). A list read is
    // first brought in line with the player's record (LevelProgress::Reconcile).
    std::unique_ptr<GameLevelDataList> LoadLocal(PlayerProgress& playerProgress) const;
};

TESSERA_JSON_RECORD(GameWorld, worldID, title, longtitle, isLocked)
