/*
 * Loads the player's record, statistics and catalogues, brings them into line with one another and
 * answers questions about worlds, levels and chests. InitLocalData comes first in a run: the theme
 * reconciliation dereferences the theme catalogue and the record that it has just set. The
 * operations that change the record write it at once, but a change made through the references
 * from Config() or Statistics() stays in memory until UpdateGameConfig or UpdateGameStatistics is
 * called. The world list is filled from outside, and until then world lookups answer null or -1.
 */
#include "content/PlayerProgress.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Constant.h"
#include "content/GlobalData.h"
#include "content/LocalArchive.h"
#include "core/Saturating.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"

namespace {

// The shipped catalogues are part of the build; a broken one is logged and read as empty
// so the game still starts.
template <typename T>
std::shared_ptr<T> LoadCatalogue(const std::string& name) {
    // A missing resource gives an empty catalogue with no log line from here; only a parse failure
    // logs. The answer is never null, which ReconcileThemes relies on.
    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) return std::make_shared<T>();
    std::string error;
    std::optional<T> read = T::FromJsonText(*text, &error);
    if (!read) {
        engine::Log::Write("Oops... resource " + name + " does not parse: " + error);
        return std::make_shared<T>();
    }
    return std::make_shared<T>(std::move(*read));
}

// A new record's themes: everything the catalogue ships unlocked, in catalogue order; the
// last of those marked active is the one in use, else the first of them.
void ChooseFirstThemes(GameThemeDataList& themes, GameConfig& config) {
    // With themes 1 (unlocked), 2 (locked, active) and 3 (unlocked, active), unlockThemes becomes
    // 1, 3 and themeID 3: a locked theme is passed over even when marked active.
    config.unlockThemes.clear();
    GameTheme* chosen = nullptr;
    GameTheme* first = nullptr;
    for (auto& theme : themes.gameThemes) {
        if (theme.isLocked) continue;
        config.unlockThemes.push_back(theme.itemID);
        if (!first) first = &theme;
        if (theme.active) chosen = &theme;
    }
    if (!chosen) chosen = first;
    // Every theme is locked: the first is opened, so that a catalogue with any theme at all gives
    // one in use.
    if (!chosen && !themes.gameThemes.empty()) {
        chosen = &themes.gameThemes.front();
        chosen->isLocked = false;
        config.unlockThemes.push_back(chosen->itemID);
    }
    if (!chosen) return;
    config.themeID = chosen->itemID;
    chosen->active = true;
}

}  // namespace

// The fresh value also drops notices still waiting for a listener. References taken earlier from
// Config() or Statistics() must not be used afterwards.
void PlayerProgress::Reset() { *this = PlayerProgress{}; }

void PlayerProgress::InitLocalData() {
    // Before anything is written: a crash mid-save leaves staging copies that nothing else removes.
    LocalArchive::RemoveStaleStaging();
    gameThemeDataList = LoadCatalogue<GameThemeDataList>("themes");

    // SetAside matters here because the steps below may write a new record over the same file.
    std::unique_ptr<GameConfig> saved =
        LocalArchive::Load<GameConfig>(Constant::LOCAL_GAMECONFIG_FILE, LocalArchive::OnDamage::SetAside);
    gameConfig_ = saved ? std::shared_ptr<GameConfig>(std::move(saved)) : std::make_shared<GameConfig>();

    // Must precede the loop below, since it may change themeID. The catalogue can ship other
    // themes marked active, and the loop clears them so that only the record's theme keeps the
    // mark.
    ReconcileThemes();
    for (auto& theme : gameThemeDataList->gameThemes) {
        if (theme.itemID != gameConfig_->themeID) theme.active = false;
    }
    ApplyDailyReset();

    chestRewardDataList = LoadCatalogue<ChestRewardDataList>("chest_reward");
    LoadGameStatistics();
}

void PlayerProgress::LoadGameStatistics() {
    // Not written here: an absent file stays absent until the first game ends.
    std::unique_ptr<GameStatistics> saved =
        LocalArchive::Load<GameStatistics>(Constant::LOCAL_STATS_FILE, LocalArchive::OnDamage::SetAside);
    gameStatistics_ =
        saved ? std::shared_ptr<GameStatistics>(std::move(saved)) : std::make_shared<GameStatistics>();
}

// The reference lasts until LoadGameStatistics or Reset puts another object in place, so fetch it
// anew rather than keep it.
GameStatistics& PlayerProgress::Statistics() {
    if (!gameStatistics_) gameStatistics_ = std::make_shared<GameStatistics>();
    return *gameStatistics_;
}

bool PlayerProgress::UpdateGameStatistics() {
    return LocalArchive::Save(Constant::LOCAL_STATS_FILE, Statistics());
}

void PlayerProgress::ReconcileThemes() {
    GameThemeDataList& themes = *gameThemeDataList;
    GameConfig& config = *gameConfig_;
    // A record lacking either an unlocked theme or a valid themeID is treated as new, and
    // ChooseFirstThemes then rebuilds its unlock list.
    const bool reconciledBefore = !config.unlockThemes.empty() && config.themeID >= 0;
    if (themes.gameThemes.empty()) {
        // Without a catalogue there is nothing to reconcile, and the player's unlocks must
        // survive; a new record is still written at once, so the file matches memory.
        if (!reconciledBefore) UpdateGameConfig();
        return;
    }
    if (reconciledBefore) {
        bool themeInUseFound = false;
        for (int32_t id : config.unlockThemes) {
            GameTheme* theme = themes.SearchTheme(id);
            // An ID the catalogue no longer has stays in unlockThemes, so the unlock counts again
            // if the theme returns.
            if (!theme) continue;
            theme->isLocked = false;
            if (id == config.themeID) {
                theme->active = true;
                themeInUseFound = true;
            }
        }
        if (themeInUseFound) return;
        // The theme in use left the catalogue (or never was among the unlocked ones): fall
        // back to the first unlocked theme the catalogue still has, so one theme is always
        // in use and the board has pictures.
        for (int32_t id : config.unlockThemes) {
            // With 4 and 7 unlocked, 9 in use and only 7 still in the catalogue, 4 is skipped and
            // 7 becomes the theme in use.
            if (GameTheme* theme = themes.SearchTheme(id)) {
                engine::Log::Write("THEME " + std::to_string(config.themeID) + " NOT FOUND, USING " +
                                   std::to_string(id));
                config.themeID = id;
                theme->active = true;
                UpdateGameConfig();
                return;
            }
        }
    }
    // Reached by a new record, and by an old one whose unlocked themes have all left the
    // catalogue; the latter loses its old unlock list here.
    ChooseFirstThemes(themes, config);
    UpdateGameConfig();
}

void PlayerProgress::ApplyDailyReset() {
    if (GlobalData::ApplyDailyReset(*gameConfig_, GameConfig::Today(), GameConfig::TodayMidnight()))
        UpdateGameConfig();
}

void PlayerProgress::CollectDailyChest(int32_t coins) {
    GameConfig& config = Config();
    // Coins, flag and paid day go into a single write, so the file cannot hold the coins without
    // the mark that they were paid.
    config.totalCoin = Saturating::AddToStock(config.totalCoin, coins);
    config.gainedDaily = true;
    GlobalData::RememberPaidDay(config, config.daily);
    UpdateGameConfig();
}

bool PlayerProgress::MergeSavedWorlds() {
    if (!gameWorldDataList) return false;
    std::unique_ptr<GameWorldDataList> saved = GameWorldDataList::LoadLocal();
    if (!saved) return false;
    // A catalogue of 12 worlds against a saved list of 10 counts as changed, so the two new worlds
    // reach the file.
    bool changed = saved->dataList.size() != gameWorldDataList->dataList.size();
    for (const auto& savedWorld : saved->dataList) {
        GameWorld* world = SearchGameWorld(savedWorld.worldID);
        if (!world) continue;
        // The saved lock state wins over the shipped one in both directions. Copying it does not
        // count as a change, because the file already holds it.
        world->isLocked = savedWorld.isLocked;
        if (!changed) changed = world->title != savedWorld.title;
    }
    // The record is written before the world list on a win: a kill between the two leaves the
    // record's furthest world open in the record only. Every world up to it was reached.
    const int32_t furthest = gameConfig_ ? SearchWorldIndex(gameConfig_->worldID) : -1;
    // With the record's world at index 3, worlds 0 to 3 are opened. An unknown world gives -1 and
    // the loop does not run.
    for (int32_t i = 0; i <= furthest; ++i) {
        GameWorld& world = gameWorldDataList->dataList[static_cast<size_t>(i)];
        if (!world.isLocked) continue;
        world.isLocked = false;
        changed = true;
    }
    // False here means there was nothing to write, so callers cannot take it as a failed save.
    if (!changed) return false;
    return SaveWorlds();
}

bool PlayerProgress::SaveWorlds() {
    if (!gameWorldDataList) {
        engine::Log::Write("Oops... no world list to save");
        return false;
    }
    return gameWorldDataList->Save();
}

bool PlayerProgress::UpdateGameConfig() {
    if (!gameConfig_) gameConfig_ = std::make_shared<GameConfig>();
    return LocalArchive::Save(Constant::LOCAL_GAMECONFIG_FILE, *gameConfig_);
}

GameConfig& PlayerProgress::Config() {
    if (!gameConfig_) gameConfig_ = std::make_shared<GameConfig>();
    return *gameConfig_;
}

const GameConfig& PlayerProgress::Config() const {
    // One shared default object, apart from any record made later: a caller that keeps this
    // reference will not see the real record once it exists.
    static const GameConfig fresh;
    return gameConfig_ ? *gameConfig_ : fresh;
}

void PlayerProgress::SetNoticeListener(NoticeListener listener) {
    noticeListener_ = std::move(listener);
    if (!noticeListener_) return;
    // The queue is moved out before any call, so a listener that reaches the queue again does not
    // alter the vector being walked. Messages go out in the order they came.
    std::vector<std::string> waiting = std::move(waitingNotices_);
    waitingNotices_.clear();
    for (const std::string& message : waiting) noticeListener_(message);
}

void PlayerProgress::Notify(const std::string& message) {
    if (noticeListener_) {
        noticeListener_(message);
    } else {
        waitingNotices_.push_back(message);
    }
}

void PlayerProgress::SwitchSoundStatus() {
    GameConfig& config = Config();
    config.soundEnable = !config.soundEnable;
    UpdateGameConfig();
}

void PlayerProgress::SwitchMusicStatus() {
    GameConfig& config = Config();
    config.musicEnable = !config.musicEnable;
    UpdateGameConfig();
}

void PlayerProgress::SwitchVibraStatus() {
    GameConfig& config = Config();
    config.vibraEnable = !config.vibraEnable;
    UpdateGameConfig();
}

bool PlayerProgress::FairDealsEnabled() {
    // The default of 1 means the switch is on until the player first turns it off.
    return engine::Settings::GetInt(Constant::PREF_FAIR_DEALS, 1) != 0;
}

void PlayerProgress::SwitchFairDealsStatus() {
    engine::Settings::SetInt(Constant::PREF_FAIR_DEALS, FairDealsEnabled() ? 0 : 1);
    engine::Settings::Save();
}

// The count has to be a field of the record, since the record is what gets saved. A stock of 2
// with -5 added gives -3, clamped to 0.
void PlayerProgress::Modify(int32_t& count, int32_t addedAmount) {
    // Summed wide so a huge reward saturates instead of wrapping to a negative stock.
    int64_t sum = static_cast<int64_t>(count) + addedAmount;
    count = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    UpdateGameConfig();
}

// Config() makes the record if there is none, so the reference points into the same object that
// Modify then writes.
void PlayerProgress::ModifyShuffle(int32_t addedAmount) { Modify(Config().totalShuffle, addedAmount); }
void PlayerProgress::ModifyHint(int32_t addedAmount) { Modify(Config().totalHint, addedAmount); }
void PlayerProgress::ModifyUndo(int32_t addedAmount) { Modify(Config().totalUndo, addedAmount); }

bool PlayerProgress::RemainShuffle() { return Config().totalShuffle > 0; }
bool PlayerProgress::RemainHint() { return Config().totalHint > 0; }
bool PlayerProgress::RemainUndo() { return Config().totalUndo > 0; }

// The first match wins if an ID occurs twice. The pointer reaches into the world list and is good
// only while that list stays as it is.
GameWorld* PlayerProgress::SearchGameWorld(int32_t worldID) {
    if (!gameWorldDataList || gameWorldDataList->dataList.empty()) {
        engine::Log::Write("GAME WORLD DATA LIST EMPTY");
        return nullptr;
    }
    for (auto& world : gameWorldDataList->dataList) {
        if (world.worldID == worldID) return &world;
    }
    engine::Log::Write("SEARCH FAIL FOR ID: " + std::to_string(worldID));
    return nullptr;
}

// Gives a position, not an ID: with IDs 5, 8 and 9 in the list, 8 answers 1. Unlike
// SearchGameWorld, a miss is not logged.
int32_t PlayerProgress::SearchWorldIndex(int32_t worldID) const {
    if (!gameWorldDataList) return -1;
    const auto& worlds = gameWorldDataList->dataList;
    for (size_t i = 0; i < worlds.size(); ++i) {
        if (worlds[i].worldID == worldID) return static_cast<int32_t>(i);
    }
    return -1;
}

GameWorld* PlayerProgress::GetCurrentGameWorld() { return GetWorldAtIndex(selectedGameWorldIndex); }

GameLevel* PlayerProgress::GetCurrentGameLevel() {
    // The negative test comes before the cast, because -1 as size_t would be a huge index.
    if (!selectedGameLevelDataList || selectedGameLevelIndex < 0) return nullptr;
    auto& levels = selectedGameLevelDataList->dataList;
    if (static_cast<size_t>(selectedGameLevelIndex) >= levels.size()) return nullptr;
    return &levels[static_cast<size_t>(selectedGameLevelIndex)];
}

GameWorld* PlayerProgress::GetConfigGameWorld() { return SearchGameWorld(Config().worldID); }

int32_t PlayerProgress::GetConfigGameWorldIndex() { return SearchWorldIndex(Config().worldID); }

GameWorld* PlayerProgress::GetWorldAtIndex(int32_t worldIndex) {
    if (!gameWorldDataList || worldIndex < 0) return nullptr;
    auto& worlds = gameWorldDataList->dataList;
    if (static_cast<size_t>(worldIndex) >= worlds.size()) return nullptr;
    return &worlds[static_cast<size_t>(worldIndex)];
}

GameWorld* PlayerProgress::GetFirstGameWorld() { return GetWorldAtIndex(0); }

const ChestReward* PlayerProgress::GetNextChestReward() {
    if (!chestRewardDataList) return nullptr;
    const auto& chests = chestRewardDataList->chestRewards;
    // The number of chests opened is also the index of the next one: with 2 opened, chests[2] is
    // the third.
    int32_t next = Config().totalChest;
    if (next < 0 || static_cast<size_t>(next) >= chests.size()) return nullptr;
    return &chests[static_cast<size_t>(next)];
}

bool PlayerProgress::ChestFull() {
    const ChestReward* next = GetNextChestReward();
    // A non-null chest means GetNextChestReward went through Config(), so gameConfig_ is set by
    // now.
    return next && gameConfig_->totalStar >= next->totalStar;
}

float PlayerProgress::GetStarChestProgressPercent() {
    const ChestReward* next = GetNextChestReward();
    if (!next) return 0.0f;
    // In 64 bits: the differences of two 32-bit totals do not fit in 32.
    int64_t stars = gameConfig_->totalStar;
    int64_t threshold = next->totalStar;
    if (stars >= threshold) return 1.0f;
    int64_t previous = 0;
    // The index totalChest - 1 is within the table, since totalChest itself was checked when the
    // next chest was found. With no chest opened the range starts at 0.
    if (gameConfig_->totalChest > 0) {
        previous =
            chestRewardDataList->chestRewards[static_cast<size_t>(gameConfig_->totalChest - 1)].totalStar;
    }
    // A table whose thresholds do not rise would divide by zero or go negative.
    if (threshold <= previous) return 0.0f;
    // From 20 to 50 with 35 stars this is 15 / 30 = 0.5. Fewer stars than the previous threshold,
    // say 10, give a negative fraction that the clamp lifts to 0.
    float fraction = static_cast<float>(stars - previous) / static_cast<float>(threshold - previous);
    return std::clamp(fraction, 0.0f, 1.0f);
}
