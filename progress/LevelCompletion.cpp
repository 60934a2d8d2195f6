/*
 * Turns a won level into stars, coins and unlocks, changing memory first and putting the file
 * writes in a fixed order. ApplyWin works on the selected world and level, so SelectNextLevel,
 * which moves that selection on, belongs after it. File writes of a win pass through Write, which
 * runs them at once or appends them to the caller's list. UnlockFirstLevelOf does the opening of a
 * world both for a win and for the start-up check in OpenTheWorldAfterAFinishedOne.
 */
#include "progress/LevelCompletion.h"

#include <memory>
#include <optional>
#include <string>

#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "core/Saturating.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "progress/GameOnProgress.h"

namespace {

// A world's level list: the saved copy, or the shipped one (fetched) when there is no usable copy.
std::shared_ptr<GameLevelDataList> LevelsOf(PlayerProgress& playerProgress, const GameWorld& world,
                                            bool* fetched) {
    *fetched = false;
    // A saved copy without levels counts as no copy, and an empty shipped list gives null further
    // down, so callers may use front() on any list they get back.
    if (auto saved = world.LoadLocal(playerProgress); saved && !saved->dataList.empty())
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
    // Some kept writes capture the progress or the record by reference, so both must outlive the
    // caller's list.
    if (later) {
        later->push_back(std::move(write));
    } else {
        write();
    }
}

// Compares with the config as it stands now. ApplyWin moves config.levelID on when it unlocks a
// level, so the answer for the same level differs before and after that.
bool IsFurthestLevel(PlayerProgress& playerProgress, const GameWorld& world, const GameLevel& level) {
    const GameConfig& config = playerProgress.Config();
    return world.worldID == config.worldID && level.levelID == config.levelID;
}

// The next world's theme, if one waits for it; at most one per world.
void UnlockThemeOf(PlayerProgress& playerProgress, int32_t worldID) {
    if (!playerProgress.gameThemeDataList) return;
    for (auto& theme : playerProgress.gameThemeDataList->gameThemes) {
        if (!theme.isLocked || theme.unlockWorld != worldID) continue;
        // Changes memory only; UnlockFirstLevelOf passes on the config write after this call, so
        // the new entry goes out with it. Clearing isLocked keeps the theme from being added a
        // second time.
        playerProgress.Config().unlockThemes.push_back(theme.itemID);
        theme.isLocked = false;
        return;
    }
}

}  // namespace

// Tries the highest mark first, so the first one reached is the result. For 100 tiles the marks
// are 80, 50 and 20: a credit of 60 misses 80 but passes 50 and gives 2 stars, and 10 gives none.
// Reaching a mark exactly is enough, so 50 also gives 2.
int32_t LevelCompletion::StarsFor(int32_t timeProgress, int32_t totalTile) {
    const float p = static_cast<float>(timeProgress);
    const float t = static_cast<float>(totalTile);
    for (int32_t stars = 3; stars >= 1; --stars) {
        if (p >= STAR_SHARES[stars - 1] * t) return stars;
    }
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
        // No stars means no coins. ApplyWin relies on this when it subtracts what the old star
        // count had paid: for a level without stars, it subtracts nothing.
        default:
            return 0;
    }
}

// The deal is named first because the statistics count by its ID. Matches are turned into tiles,
// so 4 matches are passed on as 12. When the statistics refuse the count, no file is written.
bool LevelCompletion::CountLoss(PlayerProgress& playerProgress, GameOnProgress& record) {
    const int32_t dealID = record.NameDeal();
    if (!playerProgress.Statistics().CountLoss(dealID, record.currentMatches * 3)) return false;
    playerProgress.UpdateGameStatistics();
    return true;
}

LevelCompletion::Outcome LevelCompletion::ApplyWin(PlayerProgress& playerProgress, GameOnProgress& record,
                                                   Writes* later) {
    // First, so that a crash after it finds the deal counted (see the header).
    const int32_t dealID = record.NameDeal();
    if (playerProgress.Statistics().CountWin(dealID, record.worldID, record.levelID, record.playMillis,
                                             record.tileMap.totalTile))
        Write(later, [&playerProgress] { playerProgress.UpdateGameStatistics(); });
    Outcome outcome;
    outcome.stars = StarsFor(record.timeProgress, record.tileMap.totalTile);
    GameConfig& config = playerProgress.Config();
    GameWorld* world = playerProgress.GetCurrentGameWorld();
    GameLevel* level = playerProgress.GetCurrentGameLevel();
    if (world == nullptr || level == nullptr) {
        // Nothing to credit the win to; the board still starts afresh next time.
        engine::Log::Write("Oops... LEVEL WON WITHOUT A SELECTED WORLD AND LEVEL");
        record.ResetToPrepared();
        Write(later, [&record] { record.Save(); });
        return outcome;
    }

    // Has to run before the unlocking below: once config.levelID has moved on, this level would no
    // longer be the furthest and its win would not reach the counters.
    UpdateRateUsInfoOnGameFinished(playerProgress, *world, *level, later);

    bool listChanged = false;
    bool configChanged = false;
    GameWorld* nextWorld = nullptr;
    auto& levels = playerProgress.selectedGameLevelDataList->dataList;
    // Only a win on the furthest level opens anything; replaying an earlier one can still improve
    // its stars. In a world of 10 levels, winning index 4 opens index 5, while winning index 9
    // gives next = 10, outside the list, so the following world is opened instead. After the last
    // world there is none, and nothing opens.
    if (IsFurthestLevel(playerProgress, *world, *level)) {
        const auto next = static_cast<size_t>(playerProgress.selectedGameLevelIndex) + 1;
        if (next < levels.size()) {
            levels[next].isLocked = false;
            config.levelID = levels[next].levelID;
            listChanged = configChanged = true;
        } else if (GameWorld* following =
                       playerProgress.GetWorldAtIndex(playerProgress.selectedGameWorldIndex + 1)) {
            // The config is not moved here: UnlockFirstLevelOf does that once it has the world's
            // level list. For this reason the first config write below also tests nextWorld.
            following->isLocked = false;
            nextWorld = following;
            outcome.unlockedWorld = true;
        }
    }
    // `level` may not survive a change of the list above; it was not resized, so it does.
    const int32_t old = level->totalStar;
    // An equal or worse result changes neither stars nor coins. With rewards of 10, 20 and 30
    // coins, going from 1 star to 3 adds 2 stars, and outcome.coins is 30 for the popup, while the
    // total grows by 30 - 10 = 20.
    if (old < outcome.stars) {
        outcome.coins = CoinsFor(level->levelReward, outcome.stars);
        config.totalStar = Saturating::Add(config.totalStar, outcome.stars - old);
        config.KnowStars(world->worldID, static_cast<size_t>(playerProgress.selectedGameLevelIndex),
                         outcome.stars);
        // Widened to 64 bits so that the subtraction cannot overflow.
        config.totalCoin = Saturating::Add(
            config.totalCoin, static_cast<int64_t>(outcome.coins) - CoinsFor(level->levelReward, old));
        level->totalStar = outcome.stars;
        listChanged = configChanged = true;
    }

    // The record first: it holds the coins and its own copy of the stars, and a list written
    // ahead of it would stop the win being paid again. A kill after it leaves the lists behind,
    // and they are brought up to the record when next read (LevelProgress).
    if (configChanged || nextWorld != nullptr)
        Write(later, [&playerProgress] { playerProgress.UpdateGameConfig(); });
    if (listChanged) {
        // The capture holds the list and ID of the world just won, so the write does not depend on
        // what is selected when it runs.
        Write(later,
              [list = playerProgress.selectedGameLevelDataList, id = world->worldID] { list->Save(id); });
    }
    if (nextWorld != nullptr) {
        Write(later, [worlds = playerProgress.gameWorldDataList] { worlds->Save(); });
        // Writes the record again, now with the new world as the furthest.
        UnlockFirstLevelOf(playerProgress, *nextWorld, later);
    }

    // The stars and statistics above are worked out from this record, so it is cleared only after
    // they have been read.
    record.ResetToPrepared();
    Write(later, [&record] { record.Save(); });
    return outcome;
}

void LevelCompletion::UpdateRateUsInfoOnGameFinished(PlayerProgress& playerProgress, const GameWorld& world,
                                                     const GameLevel& level, Writes* later) {
    if (!IsFurthestLevel(playerProgress, world, level)) return;
    using engine::Settings;
    const int v = Settings::GetInt(Constant::PREF_VERSION, -1);
    const int g = Settings::GetInt(Constant::PREF_TOTAL_GAMES, 1);
    const int i = Settings::GetInt(Constant::PREF_TOTAL_INDEX, 0);
    if (v >= Constant::VersionCode) {
        // Saturating, so a very high count stays at its limit and does not wrap around.
        Settings::SetInt(Constant::PREF_TOTAL_GAMES, Saturating::Add(g, 1));
    } else {
        Settings::SetInt(Constant::PREF_VERSION, v);
        Settings::SetInt(Constant::PREF_ASK, 0);
        Settings::SetInt(Constant::PREF_ACCEPT, 0);
        Settings::SetInt(Constant::PREF_TOTAL_GAMES, g);
        Settings::SetInt(Constant::PREF_TOTAL_INDEX, i);
    }
    // The counters are set at once; only the saving goes through Write, which keeps its place in
    // the order of the win's files.
    Write(later, [] { Settings::Save(); });
}

bool LevelCompletion::UnlockFirstLevelOf(PlayerProgress& playerProgress, const GameWorld& world,
                                         Writes* later) {
    bool fetched = false;
    // Loaded before anything is changed, so a missing list leaves the config and themes untouched.
    // Whether it was fetched does not matter here: it is saved below either way, and a shipped
    // list thus becomes the world's saved copy.
    std::shared_ptr<GameLevelDataList> levels = LevelsOf(playerProgress, world, &fetched);
    if (!levels) {
        engine::Log::Write("Oops... NO LEVELS FOR WORLD " + std::to_string(world.worldID));
        return false;
    }
    GameLevel& first = levels->dataList.front();
    first.isLocked = false;
    // Passed on ahead of the config, so that a record naming this world as the furthest finds its
    // list already stored. The capture shares ownership of the list, which would otherwise be gone
    // when a kept write runs.
    Write(later, [levels, id = world.worldID] { levels->Save(id); });
    GameConfig& config = playerProgress.Config();
    config.worldID = world.worldID;
    config.levelID = first.levelID;
    UnlockThemeOf(playerProgress, world.worldID);
    Write(later, [&playerProgress] { playerProgress.UpdateGameConfig(); });
    return true;
}

bool LevelCompletion::OpenTheWorldAfterAFinishedOne(PlayerProgress& playerProgress) {
    if (!playerProgress.gameWorldDataList) return false;
    auto& worlds = playerProgress.gameWorldDataList->dataList;
    // Worlds open in turn, so the furthest open one is the last open one.
    size_t furthest = worlds.size();
    // The last open index wins: with open, open, locked it ends at 1, and the world at index 2 is
    // the candidate. With no open world it stays at worlds.size(), and the range test below
    // returns false.
    for (size_t i = 0; i < worlds.size(); ++i) {
        if (!worlds[i].isLocked) furthest = i;
    }
    if (furthest + 1 >= worlds.size() || !worlds[furthest + 1].isLocked) return false;
    // Only the saved copy is asked. Without one there are no stored stars to show that the last
    // level was won, so nothing is opened.
    std::unique_ptr<GameLevelDataList> levels = worlds[furthest].LoadLocal(playerProgress);
    if (!levels || levels->dataList.empty()) return false;
    const GameLevel& last = levels->dataList.back();
    if (last.isLocked || last.totalStar <= 0) return false;
    GameWorld& next = worlds[furthest + 1];
    next.isLocked = false;
    engine::Log::Write("WORLD " + std::to_string(next.worldID) + " OPENED: THE WORLD BEFORE IT IS FINISHED");
    // No list of writes is in use at start-up, so this file is written now and UnlockFirstLevelOf
    // writes the level list and the config right after it.
    playerProgress.SaveWorlds();
    // `next` stays valid: the world list was not resized.
    return UnlockFirstLevelOf(playerProgress, next);
}

bool LevelCompletion::SelectNextLevel(PlayerProgress& playerProgress) {
    if (!playerProgress.selectedGameLevelDataList) return false;
    const auto nextLevel = static_cast<size_t>(playerProgress.selectedGameLevelIndex) + 1;
    if (nextLevel < playerProgress.selectedGameLevelDataList->dataList.size()) {
        playerProgress.selectedGameLevelIndex += 1;
        return true;
    }
    const int32_t worldIndex = playerProgress.selectedGameWorldIndex + 1;
    GameWorld* world = playerProgress.GetWorldAtIndex(worldIndex);
    if (world == nullptr) return false;
    if (world->isLocked) {
        world->isLocked = false;
        playerProgress.SaveWorlds();
    }
    bool fetched = false;
    std::shared_ptr<GameLevelDataList> levels = LevelsOf(playerProgress, *world, &fetched);
    if (!levels) return false;
    // A saved copy is used as it stands; only a list just fetched needs its first level opened and
    // the config checked.
    if (fetched) {
        // A list from the content becomes the world's saved copy, its first level open.
        levels->dataList.front().isLocked = false;
        levels->Save(world->worldID);
        const GameConfig& config = playerProgress.Config();
        // The furthest level only moves forward. If the furthest world is at index 1 and this one
        // at 2, the config moves here; if it is this very world, only the level is set to the
        // first one; if it is at index 3, the config is left alone.
        if (playerProgress.GetConfigGameWorldIndex() < worldIndex) {
            playerProgress.Config().worldID = world->worldID;
            playerProgress.Config().levelID = levels->dataList.front().levelID;
            playerProgress.UpdateGameConfig();
        } else if (config.worldID == world->worldID) {
            playerProgress.Config().levelID = levels->dataList.front().levelID;
            playerProgress.UpdateGameConfig();
        }
    }
    // The selection changes only after the last way to fail, so a false result leaves the player
    // on the old level.
    playerProgress.selectedGameWorldIndex = worldIndex;
    playerProgress.selectedGameLevelDataList = std::move(levels);
    playerProgress.selectedGameLevelIndex = 0;
    return true;
}
