/*
 * Carries a daily deal from the calendar to the archive. Today turns the local date into a deal,
 * Select stores its date and seed in PlayerProgress beside the ordinary level selection, and
 * Current rebuilds the deal from those fields. LoadRecord then resumes or prepares the game for
 * that deal, and ApplyWin turns the finished game into stars, coins and statistics. A selected
 * date of 0 means that no daily is selected.
 */
#include "progress/DailyPlay.h"

#include "content/Constant.h"
#include "content/GameConfig.h"
#include "content/GameStatistics.h"
#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "core/Saturating.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "progress/DailyRecord.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSelection.h"

std::optional<DailyDeal> DailyPlay::Today() {
    std::string error;
    const DailyDeal::Levels levels = DailyDeal::ShippedLevels(engine::Resources::LoadText, &error);
    if (levels.empty()) {
        engine::Log::Write("Oops... NO DAILY DEAL: " + error);
        return std::nullopt;
    }
    return DailyDeal::For(engine::WallClock::Now(), levels);
}

bool DailyPlay::Select(PlayerProgress& playerProgress, const DailyDeal& deal, std::string* error) {
    // The daily is everyone's, whatever their own levels' locks.
    if (!GameSelection::SelectLevel(playerProgress, deal.worldID, deal.levelID, error, true)) return false;
    // These two fields must be set after SelectLevel, which clears both as its last step. When
    // SelectLevel fails it returns before that step, so the earlier selection stays as it was,
    // daily or not.
    playerProgress.selectedDailyDate = deal.date;
    playerProgress.selectedDailySeed = deal.seed;
    DailyRecord record = DailyRecord::Load();
    record.RecordPlayed(deal.date);
    record.Save();
    return true;
}

std::optional<DailyDeal> DailyPlay::Current(PlayerProgress& playerProgress) {
    // The date alone decides, since 0 is no calendar day. World and level are read from the
    // current selection rather than stored a second time.
    if (playerProgress.selectedDailyDate == 0) return std::nullopt;
    const GameWorld* world = playerProgress.GetCurrentGameWorld();
    const GameLevel* level = playerProgress.GetCurrentGameLevel();
    if (!world || !level) return std::nullopt;
    DailyDeal deal;
    deal.worldID = world->worldID;
    deal.levelID = level->levelID;
    deal.seed = playerProgress.selectedDailySeed;
    deal.date = playerProgress.selectedDailyDate;
    return deal;
}

void DailyPlay::Clear(PlayerProgress& playerProgress) {
    playerProgress.selectedDailyDate = 0;
    playerProgress.selectedDailySeed = 0;
}

std::unique_ptr<GameOnProgress> DailyPlay::LoadRecord(const DailyDeal& deal) {
    const std::string path = LocalArchive::PathOf(Constant::LOCAL_DAILY_PROGRESS_FILE);
    std::unique_ptr<GameOnProgress> saved = GameOnProgress::Load(path);
    // Yesterday's game, or one of another level, stays behind: the day's deal starts afresh.
    if (saved && saved->dailyDate == deal.date && saved->dailySeed == deal.seed &&
        saved->worldID == deal.worldID && saved->levelID == deal.levelID)
        return saved;
    std::unique_ptr<GameOnProgress> record = GameOnProgress::FromResource(deal.worldID, deal.levelID);
    if (!record) return nullptr;
    // Date and seed go in before Save: a nonzero dailyDate makes GetFilePath name the daily file.
    // With 0 the fresh record would overwrite the level's own saved game.
    record->dailyDate = deal.date;
    record->dailySeed = deal.seed;
    record->Save();
    return record;
}

LevelCompletion::Outcome DailyPlay::ApplyWin(PlayerProgress& playerProgress, GameOnProgress& record,
                                             int32_t boostersUsed, LevelCompletion::Writes* later) {
    LevelCompletion::Outcome outcome;
    // Stars, play time and the deal's name must all be taken before ResetToPrepared below, which
    // zeroes the counters and the deal id they come from.
    outcome.stars = LevelCompletion::StarsFor(record.timeProgress, record.tileMap.totalTile);
    // Shared with the first write below, which may run after this function has returned.
    auto daily = std::make_shared<DailyRecord>(DailyRecord::Load());
    const DailyRecord::Win win =
        daily->RecordWin(record.dailyDate, outcome.stars, record.playMillis, boostersUsed);
    outcome.coins = win.coins;
    // A daily win has no level's best time: its time is the day's.
    const bool counted = playerProgress.Statistics().CountWin(record.NameDeal(), record.worldID,
                                                              record.levelID, 0, record.tileMap.totalTile);
    // A first win of the day with 3 stars adds 30 coins here. A later win of the same day has
    // win.coins at 0, so neither the total nor the config file is touched.
    if (playerProgress.HasConfig() && win.coins > 0) {
        GameConfig& config = playerProgress.Config();
        config.totalCoin = Saturating::Add(config.totalCoin, win.coins);
    }
    record.ResetToPrepared();
    LevelCompletion::Writes writes;
    // The day's record first: it says the reward was paid, so a crash before the coins are
    // written loses them rather than paying them twice.
    writes.push_back([daily] { daily->Save(); });
    PlayerProgress* progress = &playerProgress;
    if (counted) writes.push_back([progress] { progress->UpdateGameStatistics(); });
    if (win.coins > 0) writes.push_back([progress] { progress->UpdateGameConfig(); });
    // The text is taken after the reset and captured by value, so the write stores a cleared game
    // and does not need the record to be alive.
    const std::string cleared = record.ToJsonText();
    writes.push_back([cleared] { LocalArchive::WriteText(Constant::LOCAL_DAILY_PROGRESS_FILE, cleared); });
    if (later) {
        for (auto& w : writes) later->push_back(std::move(w));
    } else {
        for (auto& w : writes) w();
    }
    return outcome;
}
