/*
 * Reads and writes the player's configuration as JSON, formats today's date, and keeps a record of
 * stars per world. Each world's stars are a string with one digit per level; KnowStars writes it
 * and KnownStars reads it.
 */
#include "content/GameConfig.h"

#include <algorithm>

#include "content/Constant.h"
#include "content/GameLevelDataList.h"
#include "engine/WallClock.h"

std::string GameConfig::Today() { return engine::WallClock::Now().Format(Constant::FORMAT_DAY); }

std::string GameConfig::TodayMidnight() {
    engine::DateTime now = engine::WallClock::Now();
    return engine::DateTime(now.year, now.month, now.day).Format(Constant::FORMAT_TIME);
}

JsonRecord::Json GameConfig::ToJson() const { return JsonRecord::ToJson(*this); }

std::string GameConfig::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

std::optional<GameConfig> GameConfig::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<GameConfig>(text, error);
}

// Refuses a damaged record on reading, which lets KnownStars subtract '0' without a check of its
// own.
void WorldStars::AfterJsonRead() const {
    JsonRecord::RequireWithin("stars", static_cast<int64_t>(stars.size()), 0, GameLevelDataList::MAX_LEVELS);
    for (char c : stars) {
        if (c < '0' || c > '3')
            throw JsonError("stars", "expected digits 0 to 3, found '" + std::string(1, c) + "'");
    }
}

int32_t GameConfig::KnownStars(int32_t worldID, size_t levelIndex) const {
    for (const WorldStars& world : worldStars) {
        // A level past the end of the string counts as 0 stars, the same answer as for an unknown
        // world.
        if (world.worldID == worldID)
            return levelIndex < world.stars.size() ? world.stars[levelIndex] - '0' : 0;
    }
    return 0;
}

bool GameConfig::KnowsWorld(int32_t worldID) const {
    for (const WorldStars& world : worldStars) {
        if (world.worldID == worldID) return true;
    }
    return false;
}

void GameConfig::KnowStars(int32_t worldID, size_t levelIndex, int32_t stars) {
    if (levelIndex >= static_cast<size_t>(GameLevelDataList::MAX_LEVELS)) return;
    auto it = std::find_if(worldStars.begin(), worldStars.end(),
                           [&](const WorldStars& w) { return w.worldID == worldID; });
    if (it == worldStars.end()) {
        // At the limit a new world is silently left out; known worlds are still updated.
        if (worldStars.size() >= MAX_WORLDS) return;
        worldStars.push_back({worldID, std::string()});
        it = worldStars.end() - 1;
    }
    // Levels skipped over are filled with '0': "31" with 2 stars at index 4 becomes "31002".
    if (it->stars.size() <= levelIndex) it->stars.resize(levelIndex + 1, '0');
    it->stars[levelIndex] = static_cast<char>('0' + std::clamp(stars, 0, 3));
}
