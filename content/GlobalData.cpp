#include "content/GlobalData.h"

#include <algorithm>
#include <string>

#include "content/Constant.h"
#include "engine/DateTime.h"

namespace {
// "yyyyMMdd" as the number kept in paidDays; 0 for a text that is not a day.
int32_t DayNumber(const std::string& day) {
    if (!engine::DateTime::Parse(day, Constant::FORMAT_DAY)) return 0;
    return std::stoi(day);
}
}  // namespace

void GlobalData::RememberPaidDay(GameConfig& config, const std::string& day) {
    const int32_t number = DayNumber(day);
    if (number == 0 || DailyChestPaid(config, day)) return;
    config.paidDays.push_back(number);
    if (config.paidDays.size() > GameConfig::MAX_PAID_DAYS)
        config.paidDays.erase(config.paidDays.begin(),
                              config.paidDays.end() - static_cast<std::ptrdiff_t>(GameConfig::MAX_PAID_DAYS));
}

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
