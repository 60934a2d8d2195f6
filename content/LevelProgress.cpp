/*
 * Brings a world's level list and the player's record into agreement, level by level, keeping the
 * higher star count of the two. Reconcile does this for the list it is given; Rebuild first opens
 * levels on a shipped list from best times and games in progress, then runs Reconcile on it. Both
 * change the caller's list in place. Stars are matched by position in the list, so reordering a
 * world's levels would give them to the wrong ones.
 */
#include "content/LevelProgress.h"

#include <algorithm>
#include <string>

#include "content/Constant.h"
#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "core/Saturating.h"
#include "engine/Log.h"

namespace {

// The position of the record's furthest level in this world's list: every level up to it has been
// reached. The whole list for a world before the furthest one, none for one after it.
size_t ReachedLevels(PlayerProgress& playerProgress, int32_t worldID, const GameLevelDataList& levels) {
    const GameConfig& config = playerProgress.Config();
    const int32_t furthestWorld = playerProgress.SearchWorldIndex(config.worldID);
    const int32_t thisWorld = playerProgress.SearchWorldIndex(worldID);
    // A negative index for either world counts as nothing reached, so no level opens.
    if (furthestWorld < 0 || thisWorld < 0 || thisWorld > furthestWorld) return 0;
    if (thisWorld < furthestWorld) return levels.dataList.size();
    for (size_t i = 0; i < levels.dataList.size(); ++i) {
        // The furthest level itself is included: a match at index 4 gives 5, which opens indexes 0
        // to 4.
        if (levels.dataList[i].levelID == config.levelID) return i + 1;
    }
    return 0;
}

int32_t StarsOf(const GameLevelDataList& levels) {
    int64_t sum = 0;
    for (const GameLevel& level : levels.dataList) sum += level.totalStar;
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

}  // namespace

bool LevelProgress::Reconcile(PlayerProgress& playerProgress, int32_t worldID, GameLevelDataList& levels) {
    if (!playerProgress.HasConfig()) return false;
    GameConfig& config = playerProgress.Config();
    // Read once before the loop, because KnowStars can make the world known midway and the
    // remaining levels would then be paid as missed wins.
    const bool knowsWorld = config.KnowsWorld(worldID);
    bool listChanged = false, recordChanged = false;
    for (size_t i = 0; i < levels.dataList.size(); ++i) {
        GameLevel& level = levels.dataList[i];
        const int32_t known = config.KnownStars(worldID, i);
        if (level.totalStar < known) {
            level.totalStar = known;
            listChanged = true;
        } else if (level.totalStar > known) {
            if (knowsWorld) {
                // The list's write landed and the record's did not: the win was never paid.
                config.totalStar = Saturating::Add(config.totalStar, level.totalStar - known);
                // Only the difference is paid: with 10, 20 and 30 coins for 1, 2 and 3 stars, a
                // list at 3 against a record at 1 adds 2 stars and 30 - 10 = 20 coins.
                config.totalCoin = Saturating::Add(
                    config.totalCoin, static_cast<int64_t>(level.levelReward.CoinsFor(level.totalStar)) -
                                          level.levelReward.CoinsFor(known));
                engine::Log::Write("WORLD " + std::to_string(worldID) + " LEVEL " +
                                   std::to_string(level.levelID) + ": A WIN THE RECORD MISSED IS PAID");
            }
            // With the counts now equal, the next pass does not pay this win again.
            config.KnowStars(worldID, i, level.totalStar);
            recordChanged = true;
        }
        // A level with stars was won, so it was reached.
        if (level.totalStar > 0 && level.isLocked) {
            level.isLocked = false;
            listChanged = true;
        }
    }
    // When no level has stars the loop never calls KnowStars, so the first level's count is stored
    // here even if it is 0.
    if (!knowsWorld && !levels.dataList.empty()) {
        // From now on the record keeps this world's stars too.
        config.KnowStars(worldID, 0, levels.dataList.front().totalStar);
        recordChanged = true;
    }
    const size_t reached = ReachedLevels(playerProgress, worldID, levels);
    for (size_t i = 0; i < reached; ++i) {
        if (!levels.dataList[i].isLocked) continue;
        levels.dataList[i].isLocked = false;
        listChanged = true;
    }
    // If the list's save fails after this, the next pass raises its stars again from the record.
    if (recordChanged) playerProgress.UpdateGameConfig();
    if (listChanged) levels.Save(worldID);
    return listChanged;
}

bool LevelProgress::Rebuild(PlayerProgress& playerProgress, int32_t worldID, GameLevelDataList& levels) {
    // Asked before Reconcile, which adds the world to the record and would hide that its stars
    // were unknown.
    const bool knewStars = playerProgress.HasConfig() && playerProgress.Config().KnowsWorld(worldID);
    const GameStatistics& stats = playerProgress.Statistics();
    bool changed = false;
    auto open = [&](GameLevel& level) {
        if (!level.isLocked) return;
        level.isLocked = false;
        changed = true;
    };
    for (size_t i = 0; i < levels.dataList.size(); ++i) {
        GameLevel& level = levels.dataList[i];
        const std::string inProgress =
            "onprogress_" + std::to_string(worldID) + "_" + std::to_string(level.levelID);
        const bool won = stats.BestTimeOf(worldID, level.levelID) != nullptr;
        if (won || LocalArchive::Exists(inProgress)) open(level);
        if (won && i + 1 < levels.dataList.size()) open(levels.dataList[i + 1]);
    }
    if (!levels.dataList.empty()) open(levels.dataList.front());
    if (Reconcile(playerProgress, worldID, levels)) changed = true;
    // Reconcile saves only for its own changes, so levels opened above need this write.
    if (changed) levels.Save(worldID);
    if (knewStars || !playerProgress.HasConfig() || !playerProgress.gameWorldDataList) return changed;

    // A record from before it kept stars: its total tells whether this world's were all found.
    int64_t elsewhere = 0;
    // Loaded directly, not through LoadLocal, so counting does not reconcile other worlds; an
    // unreadable list adds 0.
    for (const GameWorld& world : playerProgress.gameWorldDataList->dataList) {
        if (world.worldID == worldID) continue;
        if (auto other =
                LocalArchive::Load<GameLevelDataList>(world.GetFileUrl(), LocalArchive::OnDamage::Drop))
            elsewhere += StarsOf(*other);
    }
    // A total of 50 with 30 elsewhere and 12 here leaves 8 missing.
    const int64_t missing = playerProgress.Config().totalStar - elsewhere - StarsOf(levels);
    if (missing <= 0) return changed;
    engine::Log::Write("WORLD " + std::to_string(worldID) + ": " + std::to_string(missing) +
                       " STAR(S) COULD NOT BE RECOVERED FROM THE DAMAGED LEVEL LIST");
    playerProgress.Notify(Constant::ERROR_STARS_LOST);
    return changed;
}
