/*
 * Names a world's saved level list and loads it, passing each list that reads through
 * LevelProgress::Reconcile before the caller gets it.
 */
#include "content/GameWorld.h"

#include "content/LevelProgress.h"
#include "content/LocalArchive.h"

std::string GameWorld::GetFileUrl(int32_t worldID) { return "world_" + std::to_string(worldID); }

std::unique_ptr<GameLevelDataList> GameWorld::LoadLocal(PlayerProgress& playerProgress) const {
    auto levels = LocalArchive::Load<GameLevelDataList>(GetFileUrl(), LocalArchive::OnDamage::SetAside);
    if (levels) LevelProgress::Reconcile(playerProgress, worldID, *levels);
    return levels;
}
