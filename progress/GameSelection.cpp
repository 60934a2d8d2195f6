#include "progress/GameSelection.h"

#include <memory>
#include <optional>

#include "content/GlobalData.h"
#include "content/RequestUrl.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/DailyPlay.h"
#include "progress/GameOnProgress.h"
#include "progress/LevelCompletion.h"

namespace {

// The menus set the record's furthest level to the first one before the first level choice;
// a run that starts in the game scene does the same, so the first win counts as progress.
void SettleFurthestLevel() {
    GameConfig& config = *GlobalData::gameConfig;
    bool changed = false;
    if (config.worldID < 0 || GlobalData::SearchWorldIndex(config.worldID) < 0) {
        GameWorld* first = GlobalData::GetFirstGameWorld();
        if (first == nullptr) return;
        config.worldID = first->worldID;
        config.levelID = -1;
        changed = true;
    }
    if (config.levelID < 0) {
        if (auto levels = GameLevelDataList::Obtain(config.worldID); levels && !levels->dataList.empty()) {
            config.levelID = levels->dataList.front().levelID;
            changed = true;
        }
    }
    if (changed) GlobalData::UpdateGameConfig();
}

}  // namespace

void GameSelection::EnsureGlobalData() {
    if (!GlobalData::gameConfig) GlobalData::InitLocalData();
    if (!GlobalData::gameWorldDataList) {
        const std::string name = RequestUrl::GetGameWorldUrl();
        std::optional<std::string> text = engine::Resources::LoadText(name);
        std::string error;
        std::optional<GameWorldDataList> worlds =
            text ? GameWorldDataList::FromJsonText(*text, &error) : GameWorldDataList{};
        if (!worlds) {
            engine::Log::Write("Oops... resource " + name + " does not parse: " + error);
            worlds.emplace();
        }
        GlobalData::gameWorldDataList = std::make_shared<GameWorldDataList>(std::move(*worlds));
        GlobalData::MergeSavedWorlds();
        LevelCompletion::OpenTheWorldAfterAFinishedOne();
    }
}

bool GameSelection::SelectLevel(int32_t worldID, int32_t levelID, std::string* error, bool openLocked) {
    EnsureGlobalData();
    SettleFurthestLevel();
    const int32_t worldIndex = GlobalData::SearchWorldIndex(worldID);
    GameWorld* world = GlobalData::GetWorldAtIndex(worldIndex);
    if (world == nullptr) {
        *error = "world " + std::to_string(worldID) + " does not exist";
        return false;
    }
    if (world->isLocked && !openLocked) {
        *error = "world " + std::to_string(worldID) + " is locked";
        return false;
    }
    std::shared_ptr<GameLevelDataList> levels = GameLevelDataList::Obtain(worldID);
    if (!levels) {
        *error = "world " + std::to_string(worldID) + " has no level list";
        return false;
    }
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
    if (!GameOnProgress::Load(worldID, levelID) && !GameOnProgress::PrepareFromResource(worldID, levelID)) {
        *error = "level " + std::to_string(levelID) + " of world " + std::to_string(worldID) +
                 " has no playable map (" + RequestUrl::GetGameLevelMapUrl(worldID, levelID) + ")";
        return false;
    }
    GlobalData::selectedGameWorldIndex = worldIndex;
    GlobalData::selectedGameLevelDataList = std::move(levels);
    GlobalData::selectedGameLevelIndex = levelIndex;
    // A level chosen is that level, not the daily deal (which selects through here too).
    DailyPlay::Clear();
    return true;
}

bool GameSelection::SelectFurthestLevel(std::string* error) {
    EnsureGlobalData();
    SettleFurthestLevel();
    const GameConfig& config = *GlobalData::gameConfig;
    return SelectLevel(config.worldID, config.levelID, error);
}
