#include "content/GlobalData.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Constant.h"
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

void GlobalData::InitLocalData() {
    // Before anything is written: a crash mid-save leaves staging copies that nothing else removes.
    LocalArchive::RemoveStaleStaging();
    gameThemeDataList = LoadCatalogue<GameThemeDataList>("themes");

    std::unique_ptr<GameConfig> saved =
        LocalArchive::Load<GameConfig>(Constant::LOCAL_GAMECONFIG_FILE, LocalArchive::OnDamage::SetAside);
    gameConfig = saved ? std::shared_ptr<GameConfig>(std::move(saved)) : std::make_shared<GameConfig>();

    ReconcileThemes();
    for (auto& theme : gameThemeDataList->gameThemes) {
        if (theme.itemID != gameConfig->themeID) theme.active = false;
    }
    ApplyDailyReset();

    chestRewardDataList = LoadCatalogue<ChestRewardDataList>("chest_reward");
    LoadGameStatistics();
}

void GlobalData::LoadGameStatistics() {
    // Not written here: an absent file stays absent until the first game ends.
    std::unique_ptr<GameStatistics> saved =
        LocalArchive::Load<GameStatistics>(Constant::LOCAL_STATS_FILE, LocalArchive::OnDamage::SetAside);
    gameStatistics =
        saved ? std::shared_ptr<GameStatistics>(std::move(saved)) : std::make_shared<GameStatistics>();
}

GameStatistics& GlobalData::Statistics() {
    if (!gameStatistics) gameStatistics = std::make_shared<GameStatistics>();
    return *gameStatistics;
}

bool GlobalData::UpdateGameStatistics() {
    return LocalArchive::Save(Constant::LOCAL_STATS_FILE, Statistics());
}

void GlobalData::ReconcileThemes() {
    GameThemeDataList& themes = *gameThemeDataList;
    GameConfig& config = *gameConfig;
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
    ChooseFirstThemes(themes, config);
    UpdateGameConfig();
}

namespace {
// "yyyyMMdd" as the number kept in paidDays; 0 for a text that is not a day.
int32_t DayNumber(const std::string& day) {
    if (!engine::DateTime::Parse(day, Constant::FORMAT_DAY)) return 0;
    return std::stoi(day);
}

void RememberPaidDay(GameConfig& config, const std::string& day) {
    const int32_t number = DayNumber(day);
    if (number == 0 || GlobalData::DailyChestPaid(config, day)) return;
    config.paidDays.push_back(number);
    if (config.paidDays.size() > GameConfig::MAX_PAID_DAYS)
        config.paidDays.erase(config.paidDays.begin(),
                              config.paidDays.end() - static_cast<std::ptrdiff_t>(GameConfig::MAX_PAID_DAYS));
}
}  // namespace

bool GlobalData::DailyChestPaid(const GameConfig& config, const std::string& day) {
    const int32_t number = DayNumber(day);
    return number != 0 &&
           std::find(config.paidDays.begin(), config.paidDays.end(), number) != config.paidDays.end();
}

bool GlobalData::ApplyDailyReset(GameConfig& config, const std::string& today,
                                 const std::string& todayMidnight) {
    // A record from before paid days were kept: the day it collected counts as paid.
    if (config.gainedDaily) RememberPaidDay(config, config.daily);
    if (today == config.daily) return false;
    // Any other day, earlier or later, starts afresh: a clock once set ahead locks nothing out.
    // But a day already paid (the clock set back, or forward again) stays collected.
    config.daily = today;
    config.gainedDaily = DailyChestPaid(config, today);
    config.askTime = todayMidnight;
    return true;
}

void GlobalData::ApplyDailyReset() {
    if (ApplyDailyReset(*gameConfig, GameConfig::Today(), GameConfig::TodayMidnight())) UpdateGameConfig();
}

void GlobalData::CollectDailyChest(int32_t coins) {
    GameConfig& config = Config();
    config.totalCoin = Saturating::AddToStock(config.totalCoin, coins);
    config.gainedDaily = true;
    RememberPaidDay(config, config.daily);
    UpdateGameConfig();
}

bool GlobalData::MergeSavedWorlds() {
    if (!gameWorldDataList) return false;
    std::unique_ptr<GameWorldDataList> saved = GameWorldDataList::LoadLocal();
    if (!saved) return false;
    bool changed = saved->dataList.size() != gameWorldDataList->dataList.size();
    for (const auto& savedWorld : saved->dataList) {
        GameWorld* world = SearchGameWorld(savedWorld.worldID);
        if (!world) continue;
        world->isLocked = savedWorld.isLocked;
        if (!changed) changed = world->title != savedWorld.title;
    }
    // The record is written before the world list on a win: a kill between the two leaves the
    // record's furthest world open in the record only. Every world up to it was reached.
    const int32_t furthest = gameConfig ? SearchWorldIndex(gameConfig->worldID) : -1;
    for (int32_t i = 0; i <= furthest; ++i) {
        GameWorld& world = gameWorldDataList->dataList[static_cast<size_t>(i)];
        if (!world.isLocked) continue;
        world.isLocked = false;
        changed = true;
    }
    if (!changed) return false;
    return gameWorldDataList->Save();
}

bool GlobalData::UpdateGameConfig() {
    if (!gameConfig) gameConfig = std::make_shared<GameConfig>();
    return LocalArchive::Save(Constant::LOCAL_GAMECONFIG_FILE, *gameConfig);
}

GameConfig& GlobalData::Config() {
    if (!gameConfig) gameConfig = std::make_shared<GameConfig>();
    return *gameConfig;
}

namespace {
struct Notices {
    GlobalData::NoticeListener listener;
    std::vector<std::string> waiting;
};
Notices& TheNotices() {
    static Notices notices;
    return notices;
}
}  // namespace

void GlobalData::SetNoticeListener(NoticeListener listener) {
    Notices& n = TheNotices();
    n.listener = std::move(listener);
    if (!n.listener) return;
    std::vector<std::string> waiting = std::move(n.waiting);
    n.waiting.clear();
    for (const std::string& message : waiting) n.listener(message);
}

void GlobalData::Notify(const std::string& message) {
    Notices& n = TheNotices();
    if (n.listener) {
        n.listener(message);
    } else {
        n.waiting.push_back(message);
    }
}

void GlobalData::SwitchSoundStatus() {
    GameConfig& config = Config();
    config.soundEnable = !config.soundEnable;
    UpdateGameConfig();
}

void GlobalData::SwitchMusicStatus() {
    GameConfig& config = Config();
    config.musicEnable = !config.musicEnable;
    UpdateGameConfig();
}

void GlobalData::SwitchVibraStatus() {
    GameConfig& config = Config();
    config.vibraEnable = !config.vibraEnable;
    UpdateGameConfig();
}

bool GlobalData::FairDealsEnabled() { return engine::Settings::GetInt(Constant::PREF_FAIR_DEALS, 1) != 0; }

void GlobalData::SwitchFairDealsStatus() {
    engine::Settings::SetInt(Constant::PREF_FAIR_DEALS, FairDealsEnabled() ? 0 : 1);
    engine::Settings::Save();
}

void GlobalData::Modify(int32_t& count, int32_t addedAmount) {
    // Summed wide so a huge reward saturates instead of wrapping to a negative stock.
    int64_t sum = static_cast<int64_t>(count) + addedAmount;
    count = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    UpdateGameConfig();
}

void GlobalData::ModifyShuffle(int32_t addedAmount) { Modify(Config().totalShuffle, addedAmount); }
void GlobalData::ModifyHint(int32_t addedAmount) { Modify(Config().totalHint, addedAmount); }
void GlobalData::ModifyUndo(int32_t addedAmount) { Modify(Config().totalUndo, addedAmount); }

bool GlobalData::RemainShuffle() { return Config().totalShuffle > 0; }
bool GlobalData::RemainHint() { return Config().totalHint > 0; }
bool GlobalData::RemainUndo() { return Config().totalUndo > 0; }

GameWorld* GlobalData::SearchGameWorld(int32_t worldID) {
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

int32_t GlobalData::SearchWorldIndex(int32_t worldID) {
    if (!gameWorldDataList) return -1;
    const auto& worlds = gameWorldDataList->dataList;
    for (size_t i = 0; i < worlds.size(); ++i) {
        if (worlds[i].worldID == worldID) return static_cast<int32_t>(i);
    }
    return -1;
}

GameWorld* GlobalData::GetCurrentGameWorld() { return GetWorldAtIndex(selectedGameWorldIndex); }

GameLevel* GlobalData::GetCurrentGameLevel() {
    if (!selectedGameLevelDataList || selectedGameLevelIndex < 0) return nullptr;
    auto& levels = selectedGameLevelDataList->dataList;
    if (static_cast<size_t>(selectedGameLevelIndex) >= levels.size()) return nullptr;
    return &levels[static_cast<size_t>(selectedGameLevelIndex)];
}

GameWorld* GlobalData::GetConfigGameWorld() { return SearchGameWorld(Config().worldID); }

int32_t GlobalData::GetConfigGameWorldIndex() { return SearchWorldIndex(Config().worldID); }

GameWorld* GlobalData::GetWorldAtIndex(int32_t worldIndex) {
    if (!gameWorldDataList || worldIndex < 0) return nullptr;
    auto& worlds = gameWorldDataList->dataList;
    if (static_cast<size_t>(worldIndex) >= worlds.size()) return nullptr;
    return &worlds[static_cast<size_t>(worldIndex)];
}

GameWorld* GlobalData::GetFirstGameWorld() { return GetWorldAtIndex(0); }

const ChestReward* GlobalData::GetNextChestReward() {
    if (!chestRewardDataList) return nullptr;
    const auto& chests = chestRewardDataList->chestRewards;
    int32_t next = Config().totalChest;
    if (next < 0 || static_cast<size_t>(next) >= chests.size()) return nullptr;
    return &chests[static_cast<size_t>(next)];
}

bool GlobalData::ChestFull() {
    const ChestReward* next = GetNextChestReward();
    return next && gameConfig->totalStar >= next->totalStar;
}

float GlobalData::GetStarChestProgressPercent() {
    const ChestReward* next = GetNextChestReward();
    if (!next) return 0.0f;
    // In 64 bits: the differences of two 32-bit totals do not fit in 32.
    int64_t stars = gameConfig->totalStar;
    int64_t threshold = next->totalStar;
    if (stars >= threshold) return 1.0f;
    int64_t previous = 0;
    if (gameConfig->totalChest > 0) {
        previous =
            chestRewardDataList->chestRewards[static_cast<size_t>(gameConfig->totalChest - 1)].totalStar;
    }
    // A table whose thresholds do not rise would divide by zero or go negative.
    if (threshold <= previous) return 0.0f;
    float fraction = static_cast<float>(stars - previous) / static_cast<float>(threshold - previous);
    return std::clamp(fraction, 0.0f, 1.0f);
}
