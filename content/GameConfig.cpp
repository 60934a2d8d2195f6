/*
 * Supplies the record's default date texts from the wall clock and forwards its JSON work to
 * JsonRecord.
 */
#include "content/GameConfig.h"

#include "content/Constant.h"
#include "engine/WallClock.h"

std::string GameConfig::Today() { return engine::WallClock::Now().Format(Constant::FORMAT_DAY); }

std::string GameConfig::TodayMidnight() {
    // The clock is read once, so year, month and day belong to the same day even around midnight.
    engine::DateTime now = engine::WallClock::Now();
    return engine::DateTime(now.year, now.month, now.day).Format(Constant::FORMAT_TIME);
}

JsonRecord::Json GameConfig::ToJson() const { return JsonRecord::ToJson(*this); }

std::string GameConfig::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

std::optional<GameConfig> GameConfig::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<GameConfig>(text, error);
}
