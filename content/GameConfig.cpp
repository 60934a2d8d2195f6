#include "content/GameConfig.h"

#include "content/Constant.h"
#include "engine/WallClock.h"

std::string GameConfig::Today() { return engine::WallClock::Now().Format(Constant::FORMAT_DAY); }

std::string GameConfig::TodayMidnight() {
    engine::DateTime now = engine::WallClock::Now();
    return engine::DateTime(now.year, now.month, now.day).Format(Constant::FORMAT_TIME);
}

std::string GameConfig::ToJson() const { return JsonRecord::Write(*this); }

GameConfig GameConfig::FromJson(const std::string& text) { return JsonRecord::Read<GameConfig>(text); }
