#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/ChestReward.h"
#include "content/ChestRewardDataList.h"
#include "content/GameConfig.h"
#include "content/GameLevel.h"
#include "content/GameLevelDataList.h"
#include "content/GameStatistics.h"
#include "content/GameThemeDataList.h"
#include "content/GameWorld.h"
#include "content/GameWorldDataList.h"

// The state every scene shares for the whole run: catalogues, the player's record and the
// current choice of world and level. Main thread only. Every change to gameConfig is
// followed at once by UpdateGameConfig, so the file always matches memory.
class GlobalData {
  public:
    static inline std::shared_ptr<GameThemeDataList> gameThemeDataList;
    static inline std::shared_ptr<GameWorldDataList> gameWorldDataList;
    static inline std::shared_ptr<GameConfig> gameConfig;
    static inline std::shared_ptr<ChestRewardDataList> chestRewardDataList;
    static inline int32_t selectedGameWorldIndex = -1;
    static inline int32_t selectedGameLevelIndex = -1;
    static inline std::shared_ptr<GameLevelDataList> selectedGameLevelDataList;
    // The player's games over all time ("game_stats"); loaded by InitLocalData.
    static inline std::shared_ptr<GameStatistics> gameStatistics;

    // Finished-game counts at which the main menu asks for a rating.
    static constexpr std::array<int32_t, 16> ArrayFinishedGames = {3,  7,  12, 21,  31,  41,  51,  61,
                                                                   71, 81, 91, 101, 111, 121, 131, 141};

    // Stale staging files of the data folder removed, then themes, the player's record (a new
    // one on a first start, or when the file is unreadable: that file is kept as
    // game_config.damaged, or played on from memory when it cannot be kept), the theme
    // reconciliation, the daily reset, the star-chest table and the statistics.
    static void InitLocalData();
    // "game_stats" into gameStatistics: empty when absent, and when unreadable (the file is
    // then kept as game_stats.damaged, by the record's rule).
    static void LoadGameStatistics();
    // The statistics, empty ones when none were loaded (tools, tests): never a crash.
    static GameStatistics& Statistics();
    // Writes the statistics as "game_stats"; false, with a log line, when it cannot.
    static bool UpdateGameStatistics();

    // Brings the player's saved world unlocks ("game_worlds") into gameWorldDataList, the
    // shipped catalogue. The merged catalogue is written back only when the saved list
    // differs from it in length or in some title, so an unchanged install writes nothing.
    // Answers whether it wrote.
    static bool MergeSavedWorlds();

    // Writes gameConfig (a new record when there is none) as "game_config". A failure
    // leaves the previous file and the record in memory, logs one line and answers false.
    static bool UpdateGameConfig();

    // Something the player must hear of that the code below the screens found (stars that could
    // not be recovered). Told at once to the listener (the run's toasts), or kept for the first
    // one that listens.
    using NoticeListener = std::function<void(const std::string& message)>;
    static void SetNoticeListener(NoticeListener listener);
    static void Notify(const std::string& message);

    // The daily chest's day rule. At start-up a stored day that differs from today (earlier or
    // later) resets the chest, unless today was paid already; a paid day is never paid again.
    // Answers whether the record changed (the caller writes it).
    static bool ApplyDailyReset(GameConfig& config, const std::string& today,
                                const std::string& todayMidnight);
    static bool DailyChestPaid(const GameConfig& config, const std::string& day);
    // The daily chest collected: its coins added (saturating), the day marked paid, the record written.
    static void CollectDailyChest(int32_t coins);

    static void SwitchSoundStatus();
    static void SwitchMusicStatus();
    static void SwitchVibraStatus();
    // The "Fair deals" switch lives in the settings store, not in the record: it is a
    // preference of this device and flipping it is saved at once.
    static bool FairDealsEnabled();
    static void SwitchFairDealsStatus();

    // Never below 0; no upper limit other than the integer's.
    static void ModifyShuffle(int32_t addedAmount);
    static void ModifyHint(int32_t addedAmount);
    static void ModifyUndo(int32_t addedAmount);
    static bool RemainShuffle();
    static bool RemainHint();
    static bool RemainUndo();

    static GameWorld* SearchGameWorld(int32_t worldID);
    static int32_t SearchWorldIndex(int32_t worldID);
    static GameWorld* GetCurrentGameWorld();
    static GameLevel* GetCurrentGameLevel();
    static GameWorld* GetConfigGameWorld();
    static int32_t GetConfigGameWorldIndex();
    static GameWorld* GetWorldAtIndex(int32_t worldIndex);
    static GameWorld* GetFirstGameWorld();

    // The chest the player is collecting towards; null once all are opened.
    static const ChestReward* GetNextChestReward();
    static bool ChestFull();
    // 0..1 from the previous chest's threshold to the next one's.
    static float GetStarChestProgressPercent();

  private:
    // The record, or a new one when InitLocalData has not run (tools, tests): never a crash.
    static GameConfig& Config();
    static void ReconcileThemes();
    static void ApplyDailyReset();
    static void Modify(int32_t& count, int32_t addedAmount);
};
