#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ChestReward.h"
#include "content/ChestRewardDataList.h"
#include "content/GameConfig.h"
#include "content/GameLevel.h"
#include "content/GameLevelDataList.h"
#include "content/GameStatistics.h"
#include "content/GameThemeDataList.h"
#include "content/GameWorld.h"
#include "content/GameWorldDataList.h"

// The player's progress for one run, as a value: the record ("game_config") and the statistics
// ("game_stats") with every write of them behind its operations, the catalogues the record is
// reconciled with (themes, worlds with their saved unlocks, the star-chest table) and the current
// choice of world and level. The run owns one and hands it to the scenes, their sessions and the
// services; a test makes its own, and Reset() brings it back to a process start. Main thread only.
class PlayerProgress {
  public:
    PlayerProgress() = default;
    // One run, one progress: a copy would share the record and write it behind the other's back.
    PlayerProgress(const PlayerProgress&) = delete;
    PlayerProgress& operator=(const PlayerProgress&) = delete;
    PlayerProgress(PlayerProgress&&) = default;
    PlayerProgress& operator=(PlayerProgress&&) = default;

    // The catalogues and the choice: no file of their own behind them (the world list's saved
    // copy is written by SaveWorlds). Null until loaded.
    std::shared_ptr<GameThemeDataList> gameThemeDataList;
    std::shared_ptr<GameWorldDataList> gameWorldDataList;
    std::shared_ptr<ChestRewardDataList> chestRewardDataList;
    int32_t selectedGameWorldIndex = -1;
    int32_t selectedGameLevelIndex = -1;
    std::shared_ptr<GameLevelDataList> selectedGameLevelDataList;
    // When the choice is the daily deal rather than a level the player picked: its day
    // (yyyymmdd) and seed; 0 otherwise. Choosing a level clears them.
    int32_t selectedDailyDate = 0;
    int32_t selectedDailySeed = 0;

    // Everything back as it was when the process started: no record, no catalogues, no choice,
    // no notice listener.
    void Reset();

    // Stale staging files of the data folder removed, then themes, the player's record (a new
    // one on a first start, or when the file is unreadable: that file is kept as
    // game_config.damaged, or played on from memory when it cannot be kept), the theme
    // reconciliation, the daily reset, the star-chest table and the statistics.
    void InitLocalData();
    // A record is in memory: loaded (InitLocalData), or made by a first change (tools, tests).
    bool HasConfig() const { return gameConfig_ != nullptr; }
    // The record, or a new one when none is loaded yet (tools, tests): never a crash.
    GameConfig& Config();
    // Read only: a new player's record when none is loaded, without making one.
    const GameConfig& Config() const;
    // Writes the record (a new one when there is none) as "game_config". A failure leaves the
    // previous file and the record in memory, logs one line and answers false.
    bool UpdateGameConfig();

    // "game_stats" into the statistics: empty when absent, and when unreadable (the file is
    // then kept as game_stats.damaged, by the record's rule).
    void LoadGameStatistics();
    // The statistics, empty ones when none were loaded (tools, tests): never a crash.
    GameStatistics& Statistics();
    // Writes the statistics as "game_stats"; false, with a log line, when it cannot.
    bool UpdateGameStatistics();

    // Brings the player's saved world unlocks ("game_worlds") into gameWorldDataList, the
    // shipped catalogue. The merged catalogue is written back only when the saved list
    // differs from it in length or in some title, so an unchanged install writes nothing.
    // Answers whether it wrote.
    bool MergeSavedWorlds();
    // Writes gameWorldDataList as "game_worlds"; false (and a log line) when it cannot or
    // there is none.
    bool SaveWorlds();

    // Something the player must hear of that the code below the screens found (stars that could
    // not be recovered). Told at once to the listener (the run's toasts), or kept for the first
    // one that listens.
    using NoticeListener = std::function<void(const std::string& message)>;
    void SetNoticeListener(NoticeListener listener);
    void Notify(const std::string& message);

    // The daily chest collected: its coins added (saturating), the day marked paid, the record written.
    void CollectDailyChest(int32_t coins);

    void SwitchSoundStatus();
    void SwitchMusicStatus();
    void SwitchVibraStatus();
    // The "Fair deals" switch lives in the settings store, not in the record: it is a
    // preference of this device and flipping it is saved at once.
    static bool FairDealsEnabled();
    static void SwitchFairDealsStatus();

    // Never below 0; no upper limit other than the integer's.
    void ModifyShuffle(int32_t addedAmount);
    void ModifyHint(int32_t addedAmount);
    void ModifyUndo(int32_t addedAmount);
    bool RemainShuffle();
    bool RemainHint();
    bool RemainUndo();

    GameWorld* SearchGameWorld(int32_t worldID);
    int32_t SearchWorldIndex(int32_t worldID) const;
    GameWorld* GetCurrentGameWorld();
    GameLevel* GetCurrentGameLevel();
    GameWorld* GetConfigGameWorld();
    int32_t GetConfigGameWorldIndex();
    GameWorld* GetWorldAtIndex(int32_t worldIndex);
    GameWorld* GetFirstGameWorld();

    // The chest the player is collecting towards; null once all are opened.
    const ChestReward* GetNextChestReward();
    bool ChestFull();
    // 0..1 from the previous chest's threshold to the next one's.
    float GetStarChestProgressPercent();

  private:
    std::shared_ptr<GameConfig> gameConfig_;
    std::shared_ptr<GameStatistics> gameStatistics_;
    NoticeListener noticeListener_;
    std::vector<std::string> waitingNotices_;

    void ReconcileThemes();
    void ApplyDailyReset();
    void Modify(int32_t& count, int32_t addedAmount);
};
