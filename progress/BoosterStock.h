#pragma once

#include <cstdint>
#include <string>

class PlayerProgress;

// The player's undo, hint and shuffle counts as the game screen sells and spends them. Every
// change is written through to the player's record (the run's progress) at once.
class BoosterStock {
  public:
    static constexpr int32_t BONUS_KIND_UNDO = 1001;
    static constexpr int32_t BONUS_KIND_HINT = 1002;
    static constexpr int32_t BONUS_KIND_SHUFFLE = 1003;

    static constexpr int32_t PRICE_IN_COINS = 150;
    static constexpr int32_t REWARD_UNDO = 3;
    static constexpr int32_t REWARD_SHUFFLE = 3;
    static constexpr int32_t REWARD_HINT = 3;
    static constexpr int32_t REWARD_VIDEO = 1;

    // The count, or "+" when none is left (a press then offers more).
    static std::string BadgeText(int32_t count);
    // 0 for a kind that is not a booster.
    static int32_t Count(PlayerProgress& playerProgress, int32_t bonusKind);
    // Spends one; false, with nothing spent, when none is left.
    static bool Spend(PlayerProgress& playerProgress, int32_t bonusKind);
    // Three for PRICE_IN_COINS; false, with nothing spent, when the coins do not reach.
    static bool BuyWithCoins(PlayerProgress& playerProgress, int32_t bonusKind);
    // What a watched video gives.
    static void GrantVideoReward(PlayerProgress& playerProgress, int32_t bonusKind);
};
