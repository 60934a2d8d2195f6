#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Balances and counters that only grow (coins, stars, boosters, games played) stop at the top of
// their 32 bits instead of wrapping round to a negative number: summed in 64 bits, then held.
namespace Saturating {

inline int32_t Add(int32_t value, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A stock that also never falls below zero (boosters held, coins).
inline int32_t AddToStock(int32_t value, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace Saturating
