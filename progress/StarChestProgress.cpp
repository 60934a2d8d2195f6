#include "progress/StarChestProgress.h"

#include <algorithm>

#include "content/ChestRewardDataList.h"
#include "content/GameConfig.h"

StarChestProgress StarChestProgress::Of(const GameConfig& config, const ChestRewardDataList* table) {
    StarChestProgress progress;
    const int64_t next = config.totalChest;
    if (!table || next < 0 || static_cast<size_t>(next) >= table->chestRewards.size()) {
        progress.allOpened = true;
        return progress;
    }
    // In 64 bits: the difference of two 32-bit totals may not fit in 32.
    const int64_t threshold = table->chestRewards[static_cast<size_t>(next)].totalStar;
    const int64_t previous = next > 0 ? table->chestRewards[static_cast<size_t>(next - 1)].totalStar : 0;
    const int64_t stars = config.totalStar;
    progress.full = stars >= threshold;
    // A table whose thresholds do not rise asks for nothing more.
    progress.need = std::max<int64_t>(0, threshold - previous);
    progress.have = progress.full ? progress.need : std::clamp<int64_t>(stars - previous, 0, progress.need);
    return progress;
}

std::string StarChestProgress::Text() const { return std::to_string(have) + " / " + std::to_string(need); }
