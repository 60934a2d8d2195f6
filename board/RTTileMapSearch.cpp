// The hint's look-ahead over a board. These run on a clone: every trial move is undone
// before its search returns, so the clone ends as it began.
#include <algorithm>

#include "board/BoardLog.h"
#include "board/RTTileMap.h"
#include "core/Util.h"

std::vector<RTTilePtr> RTTileMap::SearchUnlockTileWithKey(int32_t textureKey) const {
    std::vector<RTTilePtr> tiles;
    for (auto layer = arrayLayers.rbegin(); layer != arrayLayers.rend(); ++layer) {
        for (const auto& tile : layer->arrayTiles) {
            if (!tile->locked && tile->textureKey == textureKey) tiles.push_back(tile);
        }
    }
    return tiles;
}

std::vector<RepeatTile> RTTileMap::SearchUnlockRepeatTiles() const {
    std::vector<RTTilePtr> free;
    for (auto layer = arrayLayers.rbegin(); layer != arrayLayers.rend(); ++layer) {
        for (const auto& tile : layer->arrayTiles) {
            if (!tile->locked) free.push_back(tile);
        }
    }
    return RepeatTile::GroupByPicture(free);
}

std::vector<RTTilePtr> RTTileMap::SearchMatchInCurrentMap(const PlanFilter& accept) {
    std::vector<RTTilePtr> prefix;
    int64_t work = MAX_LOOKAHEAD_WORK;
    return SearchMatchAfter(accept, prefix, work);
}

std::vector<RTTilePtr> RTTileMap::SearchMatchAfter(const PlanFilter& accept, std::vector<RTTilePtr>& prefix,
                                                   int64_t& work) {
    // A candidate the filter refuses is passed over for the next one; each look at a whole plan
    // costs about a board's worth of work.
    auto taken = [&](const std::vector<RTTilePtr>& tiles) {
        if (!accept) return true;
        work -= static_cast<int64_t>(prefix.size() + tiles.size()) + 1;
        std::vector<RTTilePtr> plan = prefix;
        plan.insert(plan.end(), tiles.begin(), tiles.end());
        return accept(plan);
    };
    // Pairs and singles are tried in random order so that repeated hints on one position do
    // not always point at the same picture.
    std::vector<int32_t> pairs = baggedTiles.GetArrayDoubleCard();
    if (pairs.size() > 1) Util::Shuffle(pairs);
    for (int32_t key : pairs) {
        auto tiles = SearchUnlockTileWithKey(key);
        if (tiles.empty()) continue;
        std::vector<RTTilePtr> third{tiles.front()};
        if (taken(third)) return third;
    }

    std::vector<int32_t> singles = baggedTiles.GetKeySingleCard();
    if (!singles.empty() && baggedTiles.GetFreeSpaces() > 1) {
        Util::Shuffle(singles);
        for (int32_t key : singles) {
            auto tiles = SearchUnlockTileWithKey(key);
            if (tiles.size() < 2) continue;
            std::vector<RTTilePtr> two{tiles[0], tiles[1]};
            if (taken(two)) return two;
        }
    }

    if (auto three = FirstKeyWithThreeFree()) {
        auto tiles = SearchUnlockTileWithKey(*three);
        if (taken(tiles)) return tiles;
    }
    return {};
}

// The key of the first group of SearchUnlockRepeatTiles with exactly three tiles, found
// without building the groups: this runs once per trial move of the look-ahead.
std::optional<int32_t> RTTileMap::FirstKeyWithThreeFree() const {
    struct Seen {
        int32_t key;
        int32_t order;
    };
    std::vector<Seen> seen;
    for (auto layer = arrayLayers.rbegin(); layer != arrayLayers.rend(); ++layer) {
        for (const auto& tile : layer->arrayTiles) {
            if (!tile->locked) seen.push_back(Seen{tile->textureKey, static_cast<int32_t>(seen.size())});
        }
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    std::optional<int32_t> best;
    int32_t bestOrder = 0;
    for (size_t i = 0; i < seen.size();) {
        size_t end = i;
        while (end < seen.size() && seen[end].key == seen[i].key) ++end;
        // Within a run the first element is the key's first sighting.
        if (end - i == 3 && (!best || seen[i].order < bestOrder)) {
            best = seen[i].key;
            bestOrder = seen[i].order;
        }
        i = end;
    }
    return best;
}

std::vector<RTTilePtr> RTTileMap::SearchAfterTrialMoves(bool twoMoves, int64_t& work,
                                                        const PlanFilter& accept,
                                                        std::vector<RTTilePtr>& prefix) {
    std::vector<RTTilePtr> unlocked = GetUnlockTiles();
    // Each trial looks at about every free tile once more.
    const auto cost = static_cast<int64_t>(unlocked.size()) + 1;
    auto trial = [&](const RTTilePtr& tile) -> std::vector<RTTilePtr> {
        if (work <= 0) return {};
        work -= cost;
        // A tile that cannot move is no trial; undoing it would take back some earlier tray tile.
        if (!MoveTileToBagged(tile)) return {};
        prefix.push_back(tile);
        std::vector<RTTilePtr> plan = twoMoves ? SearchAfterTrialMoves(false, work, accept, prefix)
                                               : SearchMatchAfter(accept, prefix, work);
        prefix.pop_back();
        if (!plan.empty()) plan.insert(plan.begin(), tile);
        UndoOneTile();
        return plan;
    };

    // A tile that turns a single in the tray into a pair is the most promising first move.
    for (int32_t key : baggedTiles.GetKeySingleCard()) {
        RTTilePtr tile = SearchTileInList(unlocked, key);
        if (!tile) continue;
        unlocked.erase(std::find(unlocked.begin(), unlocked.end(), tile));
        auto plan = trial(tile);
        if (!plan.empty()) return plan;
    }
    // In list order, without erasing from the front: that alone made the search quadratic.
    for (const auto& tile : unlocked) {
        if (work <= 0) break;
        auto plan = trial(tile);
        if (!plan.empty()) return plan;
    }
    return {};
}

namespace {
void LogSearchCut(int64_t work) {
    if (work <= 0) BoardLog::Write("HINT LOOK-AHEAD STOPPED: THE BOARD NEEDS MORE WORK THAN ANY REAL ONE");
}
}  // namespace

std::vector<RTTilePtr> RTTileMap::SearchMatchWithOneMove(const PlanFilter& accept) {
    int64_t work = MAX_LOOKAHEAD_WORK;
    std::vector<RTTilePtr> prefix;
    auto plan = SearchAfterTrialMoves(false, work, accept, prefix);
    LogSearchCut(work);
    return plan;
}

std::vector<RTTilePtr> RTTileMap::SearchMatchAcceptTwoMoves(const PlanFilter& accept) {
    int64_t work = MAX_LOOKAHEAD_WORK;
    std::vector<RTTilePtr> prefix;
    auto plan = SearchMatchAfter(accept, prefix, work);
    if (!plan.empty()) return plan;
    if (baggedTiles.GetFreeSpaces() > 1) {
        plan = SearchAfterTrialMoves(false, work, accept, prefix);
        if (!plan.empty()) return plan;
    }
    if (baggedTiles.GetFreeSpaces() > 2) plan = SearchAfterTrialMoves(true, work, accept, prefix);
    LogSearchCut(work);
    return plan;
}
