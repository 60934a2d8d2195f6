/*
 * Makes a world and level the player's current selection, loading what that needs on first use.
 * SelectLevel is the common path: it loads the progress, settles the furthest level, checks that
 * the level exists and is open, makes sure it has a game record, and only then changes the
 * selection. SelectFurthestLevel feeds it the level stored in the config, and the daily deal
 * passes openLocked to skip the lock checks. A failed choice leaves the earlier selection in
 * place.
 */
#include "progress/GameSelection.h"

#include <memory>
#include <optional>

#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/DailyPlay.h"
#include "progress/GameOnProgress.h"
#include "progress/LevelCompletion.h"

namespace {

// The menus set the record's furthest level to the first one before the first level choice;
// a run that starts in the game scene does the same, so the first win counts as progress.
void SettleFurthestLevel(PlayerProgress& playerProgress) {
    // Needs the world list loaded, because a stored world that the list does not contain counts as
    // unset. The config is written back only if something changed.
    GameConfig& config = playerProgress.Config();
    bool changed = false;
    if (config.worldID < 0 || playerProgress.SearchWorldIndex(config.worldID) < 0) {
        GameWorld* first = playerProgress.GetFirstGameWorld();
        if (first == nullptr) return;
        config.worldID = first->worldID;
        // Forces the next step to pick a level too, since a level id kept from another world need
        // not exist in this one.
        config.levelID = -1;
        changed = true;
    }
    // If the world has no level list, or an empty one, the id stays negative and a later call
    // tries again.
    if (config.levelID < 0) {
        if (auto levels = GameLevelDataList::Obtain(playerProgress, config.worldID);
            levels && !levels->dataList.empty()) {
            config.levelID = levels->dataList.front().levelID;
            changed = true;
        }
    }
    if (changed) playerProgress.UpdateGameConfig();
}

}  // namespace

void GameSelection::EnsureProgressLoaded(PlayerProgress& playerProgress) {
    if (!playerProgress.HasConfig()) playerProgress.InitLocalData();
    // The list is loaded once; a non-null pointer, even to an empty list, ends further attempts. A
    // missing resource or one that does not parse gives an empty list, so SelectLevel then reports
    // that the world does not exist instead of meeting a null list.
    if (!playerProgress.gameWorldDataList) {
        const std::string name = RequestUrl::GetGameWorldUrl();
        std::optional<std::string> text = engine::Resources::LoadText(name);
        std::string error;
        std::optional<GameWorldDataList> worlds =
            text ? GameWorldDataList::FromJsonText(*text, &error) : GameWorldDataList{};
        if (!worlds) {
            engine::Log::Write("Oops... resource " + name + " does not parse: " + error);
            worlds.emplace();
        }
        playerProgress.gameWorldDataList = std::make_shared<GameWorldDataList>(std::move(*worlds));
        playerProgress.MergeSavedWorlds();
        LevelCompletion::OpenTheWorldAfterAFinishedOne(playerProgress);
    }
}

bool GameSelection::SelectLevel(PlayerProgress& playerProgress, int32_t worldID, int32_t levelID,
                                std::string* error, bool openLocked) {
    EnsureProgressLoaded(playerProgress);
    SettleFurthestLevel(playerProgress);
    const int32_t worldIndex = playerProgress.SearchWorldIndex(worldID);
    GameWorld* world = playerProgress.GetWorldAtIndex(worldIndex);
    if (world == nullptr) {
        *error = "world " + std::to_string(worldID) + " does not exist";
        return false;
    }
    if (world->isLocked && !openLocked) {
        *error = "world " + std::to_string(worldID) + " is locked";
        return false;
    }
    std::shared_ptr<GameLevelDataList> levels = GameLevelDataList::Obtain(playerProgress, worldID);
    if (!levels) {
        *error = "world " + std::to_string(worldID) + " has no level list";
        return false;
    }
    // The selection stores the position in the list, not the id: with ids 11, 12 and 13, choosing
    // 12 gives index 1. It stays -1 when no id matches.
    int32_t levelIndex = -1;
    for (size_t i = 0; i < levels->dataList.size(); ++i) {
        if (levels->dataList[i].levelID == levelID) {
            levelIndex = static_cast<int32_t>(i);
            break;
        }
    }
    if (levelIndex < 0) {
        *error = "world " + std::to_string(worldID) + " has no level " + std::to_string(levelID);
        return false;
    }
    if (levels->dataList[static_cast<size_t>(levelIndex)].isLocked && !openLocked) {
        *error = "level " + std::to_string(levelID) + " of world " + std::to_string(worldID) + " is locked";
        return false;
    }
    // The order matters: a saved game that loads is left alone, and a prepared record is written
    // only when none does. Both results are dropped, as this step just ensures that a record
    // exists. It runs for a daily choice as well, though the daily game has its own file.
    if (!GameOnProgress::Load(worldID, levelID) && !GameOnProgress::PrepareFromResource(worldID, levelID)) {
        *error = "level " + std::to_string(levelID) + " of world " + std::to_string(worldID) +
                 " has no playable map (" + RequestUrl::GetGameLevelMapUrl(worldID, levelID) + ")";
        return false;
    }
    // Every check has passed by now, so the three fields change together and never mix two
    // choices.
    playerProgress.selectedGameWorldIndex = worldIndex;
    playerProgress.selectedGameLevelDataList = std::move(levels);
    playerProgress.selectedGameLevelIndex = levelIndex;
    // A level chosen is that level, not the daily deal (which selects through here too).
    DailyPlay::Clear(playerProgress);
    return true;
}

bool GameSelection::SelectFurthestLevel(PlayerProgress& playerProgress, std::string* error) {
    // Both steps are repeated inside SelectLevel, but they must also run here, because the
    // config's ids are read as arguments before that call. If no level could be settled, the id is
    // still -1 and SelectLevel fails with a reason.
    EnsureProgressLoaded(playerProgress);
    SettleFurthestLevel(playerProgress);
    const GameConfig& config = playerProgress.Config();
    return SelectLevel(playerProgress, config.worldID, config.levelID, error);
}
