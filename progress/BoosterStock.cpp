/*
 * Maps a booster kind to its counter in the player's config and changes it for spending, buying
 * and video rewards. Spend and GrantVideoReward go through Add to the PlayerProgress modifiers.
 * BuyWithCoins edits the config directly, so one UpdateGameConfig covers both coins and stock.
 */
#include "progress/BoosterStock.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "content/Constant.h"
#include "content/PlayerProgress.h"

namespace {
// A negative amount takes boosters away; an unknown kind changes nothing.
void Add(PlayerProgress& playerProgress, int32_t bonusKind, int32_t amount) {
    switch (bonusKind) {
        case BoosterStock::BONUS_KIND_UNDO:
            playerProgress.ModifyUndo(amount);
            break;
        case BoosterStock::BONUS_KIND_HINT:
            playerProgress.ModifyHint(amount);
            break;
        case BoosterStock::BONUS_KIND_SHUFFLE:
            playerProgress.ModifyShuffle(amount);
            break;
        default:
            break;
    }
}
}  // namespace

std::string BoosterStock::BadgeText(int32_t count) {
    return count > 0 ? std::to_string(count) : std::string(Constant::TITLE_ADS);
}

int32_t BoosterStock::Count(PlayerProgress& playerProgress, int32_t bonusKind) {
    switch (bonusKind) {
        case BONUS_KIND_UNDO:
            return playerProgress.Config().totalUndo;
        case BONUS_KIND_HINT:
            return playerProgress.Config().totalHint;
        case BONUS_KIND_SHUFFLE:
            return playerProgress.Config().totalShuffle;
        default:
            return 0;
    }
}

bool BoosterStock::Spend(PlayerProgress& playerProgress, int32_t bonusKind) {
    // An unknown kind counts as 0 and is refused here too.
    if (Count(playerProgress, bonusKind) <= 0) return false;
    Add(playerProgress, bonusKind, -1);
    return true;
}

bool BoosterStock::BuyWithCoins(PlayerProgress& playerProgress, int32_t bonusKind) {
    // Relies on the three kinds being consecutive numbers. It must come before the payment,
    // because the choice of stock below treats any other kind as shuffle.
    if (bonusKind < BONUS_KIND_UNDO || bonusKind > BONUS_KIND_SHUFFLE) return false;
    GameConfig& config = playerProgress.Config();
    if (config.totalCoin < PRICE_IN_COINS) return false;
    config.totalCoin -= PRICE_IN_COINS;
    // One write for both: coins never leave without the boosters they bought.
    int32_t& stock = bonusKind == BONUS_KIND_UNDO   ? config.totalUndo
                     : bonusKind == BONUS_KIND_HINT ? config.totalHint
                                                    : config.totalShuffle;
    // Added in 64 bits and capped, so a stock of 2147483646 becomes 2147483647 instead of
    // overflowing.
    stock = static_cast<int32_t>(std::min<int64_t>(int64_t{stock} + REWARD_HINT, INT32_MAX));
    playerProgress.UpdateGameConfig();
    return true;
}

void BoosterStock::GrantVideoReward(PlayerProgress& playerProgress, int32_t bonusKind) {
    Add(playerProgress, bonusKind, REWARD_VIDEO);
}
