#include "progress/DailyDeal.h"

#include "board/FairDeal.h"
#include "content/GameLevelDataList.h"
#include "content/GameWorldDataList.h"
#include "content/RequestUrl.h"
#include "core/Util.h"

namespace {

// SplitMix64's finaliser: every bit of the day reaches every bit of the answer, and it is plain
// integer arithmetic, the same on every machine and compiler.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Keeps the daily deals of this game apart from any other use of the same mixer.
constexpr uint64_t DAILY_SALT = 0x7465737365726131ull;

}  // namespace

DailyDeal::Levels DailyDeal::ShippedLevels(
    const std::function<std::optional<std::string>(const std::string&)>& loadText, std::string* error) {
    auto fail = [error](const std::string& problem) {
        if (error) *error = problem;
        return Levels{};
    };
    const std::string worldsName = RequestUrl::GetGameWorldUrl();
    std::optional<std::string> worldsText = loadText(worldsName);
    if (!worldsText) return fail(worldsName + ": cannot be read");
    std::string problem;
    std::optional<GameWorldDataList> worlds = GameWorldDataList::FromJsonText(*worldsText, &problem);
    if (!worlds) return fail(worldsName + ": " + problem);
    Levels levels;
    for (const GameWorld& world : worlds->dataList) {
        const std::string name = RequestUrl::GetGameLevelUrl(world.worldID);
        std::optional<std::string> text = loadText(name);
        if (!text) return fail(name + ": cannot be read");
        std::optional<GameLevelDataList> list = GameLevelDataList::FromJsonText(*text, &problem);
        if (!list) return fail(name + ": " + problem);
        for (const GameLevel& level : list->dataList) levels.emplace_back(world.worldID, level.levelID);
    }
    if (levels.empty()) return fail(worldsName + ": no levels listed");
    return levels;
}

std::optional<DailyDeal> DailyDeal::For(const engine::DateTime& day, const Levels& levels) {
    if (levels.empty()) return std::nullopt;
    const engine::DateTime date(day.year, day.month, day.day);
    const uint64_t h = Mix(static_cast<uint64_t>(date.DaysSinceEpoch()) ^ DAILY_SALT);
    DailyDeal deal;
    const auto& [world, level] = levels[static_cast<size_t>(h % levels.size())];
    deal.worldID = world;
    deal.levelID = level;
    // A positive 31-bit seed, so it can be given on any command line as it is.
    deal.seed = static_cast<int32_t>((h >> 33) % 2147483646u) + 1;
    deal.date = DateKey(date);
    return deal;
}

void DailyDeal::Deal(RTTileMap& board, int32_t seed) {
    const std::mt19937_64 saved = Util::Rng();
    Util::Seed(static_cast<uint64_t>(seed));
    FairDeal::Deal(board, board.totalArt);
    Util::Rng() = saved;
}

std::string DailyDeal::DateText(int32_t key) { return DayOfKey(key).Format("yyyy-MM-dd"); }
