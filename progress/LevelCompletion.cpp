#include "progress/LevelCompletion.h"

#include <memory>
#include <optional>
#include <string>

#include "content/Constant.h"
#include "content/GlobalData.h"
#include "content/RequestUrl.h"
#include "core/Saturating.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "progress/GameOnProgress.h"

namespace {

// A world's level list: the saved copy, or the shipped one (fetched) when there is no usable copy.
std::shared_ptr<GameLevelDataList> LevelsOf(const GameWorld& world, bool* fetched) {
    *fetched = false;
    if (auto saved = world.LoadLocal(); saved && !saved->dataList.empty())
        return std::shared_ptr<GameLevelDataList>(std::move(saved));
    *fetched = true;
    std::string name = RequestUrl::GetGameLevelUrl(world.worldID);
    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) return nullptr;
    std::string error;
    std::optional<GameLevelDataList> levels = GameLevelDataList::FromJsonText(*text, &error);
    if (!levels) {
        engine::Log::Write("Oops... resource " + name + " does not parse: " + error);
        return nullptr;
    }
    if (levels->dataList.empty()) return nullptr;
    return std::make_shared<GameLevelDataList>(std::move(*levels));
}

// Runs the write now, or keeps it for the caller.
void Write(LevelCompletion::Writes* later, std::function<void()> write) {
    if (later) {
        later->push_back(std::move(write));
    } else {
        write();
    }
}

bool IsFurthestLevel(const GameWorld& world, const GameLevel& level) {
    const GameConfig& config = *GlobalData::gameConfig;
    return world.worldID == config.worldID && level.levelID == config.levelID;
}

// The next world's theme, if one waits for it; at most one per world.
void UnlockThemeOf(int32_t worldID) {
    if (!GlobalData::gameThemeDataList) return;
    for (auto& theme : GlobalData::gameThemeDataList->gameThemes) {
        if (!theme.isLocked || theme.unlockWorld != worldID) continue;
        GlobalData::gameConfig->unlockThemes.push_back(theme.itemID);
        theme.isLocked = false;
        return;
    }
}

}  // namespace

int32_t LevelCompletion::StarsFor(int32_t timeProgress, int32_t totalTile) {
    const float p = static_cast<float>(timeProgress);
    const float t = static_cast<float>(totalTile);
    if (p >= 0.8f * t) return 3;
    if (p >= 0.5f * t) return 2;
    if (p >= 0.2f * t) return 1;
    return 0;
}

int32_t LevelCompletion::CoinsFor(const LevelReward& reward, int32_t stars) {
    switch (stars) {
        case 1:
            return reward.oneStarCoin;
        case 2:
            return reward.twoStarCoin;
        case 3:
            return reward.threeStarCoin;
        default:
            return 0;
    }
}

bool LevelCompletion::CountLoss(GameOnProgress& record) {
    const int32_t dealID = record.NameDeal();
    if (!GlobalData::Statistics().CountLoss(dealID, record.currentMatches * 3)) return false;
    GlobalData::UpdateGameStatistics();
    return true;
}

LevelCompletion::Outcome LevelCompletion::ApplyWin(GameOnProgress& record, Writes* later) {
    // First, so that a crash after it finds the deal counted (see the header).
    const int32_t dealID = record.NameDeal();
    if (GlobalData::Statistics().CountWin(dealID, record.worldID, record.levelID, record.playMillis,
                                          record.tileMap.totalTile))
        Write(later, [] { GlobalData::UpdateGameStatistics(); });
    Outcome outcome;
    outcome.stars = StarsFor(record.timeProgress, record.tileMap.totalTile);
    if (!GlobalData::gameConfig) GlobalData::gameConfig = std::make_shared<GameConfig>();
    GameConfig& config = *GlobalData::gameConfig;
    GameWorld* world = GlobalData::GetCurrentGameWorld();
    GameLevel* level = GlobalData::GetCurrentGameLevel();
    if (world == nullptr || level == nullptr) {
        // Nothing to credit the win to; the board still starts afresh next time.
        engine::Log::Write("Oops... LEVEL WON WITHOUT A SELECTED WORLD AND LEVEL");
        record.ResetToPrepared();
        Write(later, [&record] { record.Save(); });
        return outcome;
    }

    UpdateRateUsInfoOnGameFinished(*world, *level, later);

    bool listChanged = false;
    bool configChanged = false;
    GameWorld* nextWorld = nullptr;
    auto& levels = GlobalData::selectedGameLevelDataList->dataList;
    if (IsFurthestLevel(*world, *level)) {
        const auto next = static_cast<size_t>(GlobalData::selectedGameLevelIndex) + 1;
        if (next < levels.size()) {
            levels[next].isLocked = false;
            config.levelID = levels[next].levelID;
            listChanged = configChanged = true;
        } else if (GameWorld* following =
                       GlobalData::GetWorldAtIndex(GlobalData::selectedGameWorldIndex + 1)) {
            following->isLocked = false;
            nextWorld = following;
            outcome.unlockedWorld = true;
        }
    }
    // `level` may not survive a change of the list above; it was not resized, so it does.
    const int32_t old = level->totalStar;
    if (old < outcome.stars) {
        outcome.coins = CoinsFor(level->levelReward, outcome.stars);
        config.totalStar = Saturating::Add(config.totalStar, outcome.stars - old);
        config.KnowStars(world->worldID, static_cast<size_t>(GlobalData::selectedGameLevelIndex),
                         outcome.stars);
        config.totalCoin = Saturating::Add(
            config.totalCoin, static_cast<int64_t>(outcome.coins) - CoinsFor(level->levelReward, old));
        level->totalStar = outcome.stars;
        listChanged = configChanged = true;
    }

    // The record first: it holds the coins and its own copy of the stars, and a list written
    // ahead of it would stop the win being paid again. A kill after it leaves the lists behind,
    // and they are brought up to the record when next read (LevelProgress).
    if (configChanged || nextWorld != nullptr) Write(later, [] { GlobalData::UpdateGameConfig(); });
    if (listChanged) {
        Write(later, [list = GlobalData::selectedGameLevelDataList, id = world->worldID] { list->Save(id); });
    }
    if (nextWorld != nullptr) {
        Write(later, [worlds = GlobalData::gameWorldDataList] { worlds->Save(); });
        // Writes the record again, now with the new world as the furthest.
        UnlockFirstLevelOf(*nextWorld, later);
    }

    record.ResetToPrepared();
    Write(later, [&record] { record.Save(); });
    return outcome;
}

void LevelCompletion::UpdateRateUsInfoOnGameFinished(const GameWorld& world, const GameLevel& level,
                                                     Writes* later) {
    if (!IsFurthestLevel(world, level)) return;
    using engine::Settings;
    const int v = Settings::GetInt(Constant::PREF_VERSION, -1);
    const int g = Settings::GetInt(Constant::PREF_TOTAL_GAMES, 1);
    const int i = Settings::GetInt(Constant::PREF_TOTAL_INDEX, 0);
    if (v >= Constant::VersionCode) {
        Settings::SetInt(Constant::PREF_TOTAL_GAMES, Saturating::Add(g, 1));
    } else {
        Settings::SetInt(Constant::PREF_VERSION, v);
        Settings::SetInt(Constant::PREF_ASK, 0);
        Settings::SetInt(Constant::PREF_ACCEPT, 0);
        Settings::SetInt(Constant::PREF_TOTAL_GAMES, g);
        Settings::SetInt(Constant::PREF_TOTAL_INDEX, i);
    }
    Write(later, [] { Settings::Save(); });
}

bool LevelCompletion::UnlockFirstLevelOf(const GameWorld& world, Writes* later) {
    bool fetched = false;
    std::shared_ptr<GameLevelDataList> levels = LevelsOf(world, &fetched);
    if (!levels) {
        engine::Log::Write("Oops... NO LEVELS FOR WORLD " + std::to_string(world.worldID));
        return false;
    }
    GameLevel& first = levels->dataList.front();
    first.isLocked = false;
    Write(later, [levels, id = world.worldID] { levels->Save(id); });
    GameConfig& config = *GlobalData::gameConfig;
    config.worldID = world.worldID;
    config.levelID = first.levelID;
    UnlockThemeOf(world.worldID);
    Write(later, [] { GlobalData::UpdateGameConfig(); });
    return true;
}

bool LevelCompletion::OpenTheWorldAfterAFinishedOne() {
    if (!GlobalData::gameWorldDataList) return false;
    auto& worlds = GlobalData::gameWorldDataList->dataList;
    // Worlds open in turn, so the furthest open one is the last open one.
    size_t furthest = worlds.size();
    for (size_t i = 0; i < worlds.size(); ++i) {
        if (!worlds[i].isLocked) furthest = i;
    }
    if (furthest + 1 >= worlds.size() || !worlds[furthest + 1].isLocked) return false;
    std::unique_ptr<GameLevelDataList> levels = worlds[furthest].LoadLocal();
    if (!levels || levels->dataList.empty()) return false;
    const GameLevel& last = levels->dataList.back();
    if (last.isLocked || last.totalStar <= 0) return false;
    GameWorld& next = worlds[furthest + 1];
    next.isLocked = false;
    engine::Log::Write("WORLD " + std::to_string(next.worldID) + " OPENED: THE WORLD BEFORE IT IS FINISHED");
    GlobalData::gameWorldDataList->Save();
    // `next` stays valid: the world list was not resized.
    return UnlockFirstLevelOf(next);
}

bool LevelCompletion::SelectNextLevel() {
    if (!GlobalData::selectedGameLevelDataList) return false;
    const auto nextLevel = static_cast<size_t>(GlobalData::selectedGameLevelIndex) + 1;
    if (nextLevel < GlobalData::selectedGameLevelDataList->dataList.size()) {
        GlobalData::selectedGameLevelIndex += 1;
        return true;
    }
    const int32_t worldIndex = GlobalData::selectedGameWorldIndex + 1;
    GameWorld* world = GlobalData::GetWorldAtIndex(worldIndex);
    if (world == nullptr) return false;
    if (world->isLocked) {
        world->isLocked = false;
        GlobalData::gameWorldDataList->Save();
    }
    bool fetched = false;
    std::shared_ptr<GameLevelDataList> levels = LevelsOf(*world, &fetched);
    if (!levels) return false;
    if (fetched) {
        // A list from the content becomes the world's saved copy, its first level open.
        levels->dataList.front().isLocked = false;
        levels->Save(world->worldID);
        const GameConfig& config = *GlobalData::gameConfig;
        if (GlobalData::GetConfigGameWorldIndex() < worldIndex) {
            GlobalData::gameConfig->worldID = world->worldID;
            GlobalData::gameConfig->levelID = levels->dataList.front().levelID;
            GlobalData::UpdateGameConfig();
        } else if (config.worldID == world->worldID) {
            GlobalData::gameConfig->levelID = levels->dataList.front().levelID;
            GlobalData::UpdateGameConfig();
        }
    }
    GlobalData::selectedGameWorldIndex = worldIndex;
    GlobalData::selectedGameLevelDataList = std::move(levels);
    GlobalData::selectedGameLevelIndex = 0;
    return true;
}
