/*
 * Keeps one DailyResult per date in arrayDays, sorted by date, and answers questions about wins,
 * streaks and months from it. Changes go through Day, which finds or inserts an entry by binary
 * search and so depends on that order. AfterJsonRead restores the order for whatever a file holds,
 * and refuses values out of range. Changes stay in memory until Save is called.
 */
#include "progress/DailyRecord.h"

#include <algorithm>

#include "content/Constant.h"
#include "content/GameStatistics.h"
#include "content/LocalArchive.h"
#include "engine/DateTime.h"
#include "progress/DailyDeal.h"

namespace {

// The key is split by its decimal digits, 20261230 into 2026, 12 and 30, and the parts must parse
// as a date. The key > 0 test comes first, so zero and negative keys are never formatted.
bool IsDate(int32_t key) {
    const engine::DateTime day = DailyDeal::DayOfKey(key);
    return key > 0 && engine::DateTime::Parse(day.Format("yyyyMMdd"), "yyyyMMdd").has_value() &&
           DailyDeal::DateKey(day) == key;
}

// Goes through the calendar because plain subtraction fails at month ends: 20270101 - 1 is
// 20270100, while the day before is 20261231.
int32_t DayBefore(int32_t key) { return DailyDeal::DateKey(DailyDeal::DayOfKey(key).AddDays(-1)); }

}  // namespace

// Null means the day has no entry, which differs from an entry with 0 stars. The pointer goes into
// arrayDays, so it must not be kept across a call that inserts a day.
const DailyResult* DailyRecord::Of(int32_t date) const {
    for (const DailyResult& d : arrayDays)
        if (d.date == date) return &d;
    return nullptr;
}

DailyResult& DailyRecord::Day(int32_t date) {
    auto find = [this, date] {
        return std::lower_bound(arrayDays.begin(), arrayDays.end(), date,
                                [](const DailyResult& d, int32_t key) { return d.date < key; });
    };
    auto at = find();
    if (at != arrayDays.end() && at->date == date) return *at;
    DailyResult fresh;
    fresh.date = date;
    // Inserting at the lower bound keeps the dates sorted. With 400 days held this makes 401 and
    // the front one goes, unless the front is the new day itself; then the second goes, so the
    // caller still gets its entry.
    arrayDays.insert(at, fresh);
    // The oldest other day makes room.
    if (arrayDays.size() > MAX_DAYS)
        arrayDays.erase(arrayDays.begin() + (arrayDays.front().date == date ? 1 : 0));
    // Searched again because the insert and the erase invalidate the earlier iterator.
    return *find();
}

void DailyRecord::RecordPlayed(int32_t date) { Day(date); }

DailyRecord::Win DailyRecord::RecordWin(int32_t date, int32_t stars, int32_t playMillis,
                                        int32_t boostersUsed) {
    Win win;
    DailyResult& day = Day(date);
    // A win has at least one star, because Streak takes 0 stars to mean a day not won.
    stars = std::clamp(stars, 1, 3);
    // A first win with 2 stars pays 20 coins; a later one with 3 stars raises the day's stars but
    // pays nothing more.
    if (!day.paid) {
        day.paid = true;
        win.coins = stars * COINS_PER_STAR;
    }
    day.stars = std::max(day.stars, stars);
    // A playMillis of 0 is an unknown time and never replaces a known one. The booster count moves
    // together with the time, so it describes the quickest win even when an earlier win used
    // fewer.
    if (playMillis > 0 && (day.bestMillis <= 0 || playMillis < day.bestMillis)) {
        day.bestMillis = playMillis;
        day.boostersUsed = std::max(boostersUsed, 0);
        win.newBestTime = true;
    }
    return win;
}

int32_t DailyRecord::Streak(int32_t today) const {
    auto won = [this](int32_t date) {
        const DailyResult* d = Of(date);
        return d && d->stars > 0;
    };
    // An unwon today does not break the run: with 28, 29 and 30 December won and the 31st still
    // open, counting starts at the 30th and gives 3.
    int32_t day = won(today) ? today : DayBefore(today);
    int32_t streak = 0;
    // Bounded by the days kept, however the dates lie.
    while (streak <= static_cast<int32_t>(arrayDays.size()) && won(day)) {
        ++streak;
        day = DayBefore(day);
    }
    return streak;
}

std::vector<DailyResult> DailyRecord::Month(int32_t year, int32_t month) const {
    std::vector<DailyResult> days;
    for (const DailyResult& d : arrayDays)
        if (d.date / 100 == year * 100 + month) days.push_back(d);
    return days;
}

std::string DailyRecord::ShareLine(int32_t date, int32_t stars, int32_t playMillis, int32_t boostersUsed) {
    stars = std::clamp(stars, 0, 3);
    std::string line = "Tessera daily " + DailyDeal::DateText(date) + ": ";
    for (int i = 0; i < 3; ++i) line += i < stars ? "\xe2\x98\x85" : "\xe2\x98\x86";
    if (playMillis > 0) line += " in " + GameStatistics::FormatTime(playMillis);
    line += boostersUsed <= 0   ? ", no boosters"
            : boostersUsed == 1 ? ", 1 booster"
                                : ", " + std::to_string(boostersUsed) + " boosters";
    return line;
}

bool DailyRecord::Save() const { return LocalArchive::Save(Constant::LOCAL_DAILY_FILE, *this); }

DailyRecord DailyRecord::Load() {
    std::unique_ptr<DailyRecord> record =
        LocalArchive::Load<DailyRecord>(Constant::LOCAL_DAILY_FILE, LocalArchive::OnDamage::SetAside);
    return record ? std::move(*record) : DailyRecord{};
}

void DailyRecord::AfterJsonRead() {
    // The size is checked before duplicates are removed, so a file with 401 entries is refused
    // even if some share a date.
    JsonRecord::RequireWithin("arrayDays", static_cast<int64_t>(arrayDays.size()), 0, MAX_DAYS);
    for (const DailyResult& d : arrayDays) {
        if (!IsDate(d.date)) throw JsonError("arrayDays", "not a date: " + std::to_string(d.date));
        JsonRecord::RequireWithin("stars", d.stars, 0, 3);
        JsonRecord::RequireNotNegative("bestMillis", d.bestMillis);
        JsonRecord::RequireNotNegative("boostersUsed", d.boostersUsed);
    }
    // Kept in date order, one entry a day, whatever order a file gives.
    std::sort(arrayDays.begin(), arrayDays.end(),
              [](const DailyResult& a, const DailyResult& b) { return a.date < b.date; });
    // std::unique drops only neighbouring duplicates, so it has to follow the sort.
    arrayDays.erase(std::unique(arrayDays.begin(), arrayDays.end(),
                                [](const DailyResult& a, const DailyResult& b) { return a.date == b.date; }),
                    arrayDays.end());
}
