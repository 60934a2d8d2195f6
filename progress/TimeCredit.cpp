/*
 * Turns elapsed play time into units taken off the time bar, and units into a fill width; the
 * caller owns both counters.
 */
#include "progress/TimeCredit.h"

bool TimeCredit::Tick(float& countUpProgress, int32_t& timeProgress, double elapsedSeconds) {
    if (elapsedSeconds > 0) countUpProgress += static_cast<float>(elapsedSeconds);
    if (countUpProgress < static_cast<float>(TOTAL_SECOND_EQUAL_ONE_UNIT)) return false;
    if (timeProgress > 0) timeProgress -= 1;
    // The remainder is kept: 12 seconds leave 7, and the next frame leaves 2.
    countUpProgress -= static_cast<float>(TOTAL_SECOND_EQUAL_ONE_UNIT);
    return true;
}

float TimeCredit::FillWidth(float frameWidth, int32_t timeProgress, int32_t totalTile) {
    // A map without tiles would divide by zero; its bar stays empty.
    const float share =
        totalTile > 0 ? static_cast<float>(timeProgress) / static_cast<float>(totalTile) : 0.0f;
    return FillWidthAt(frameWidth, share);
}

// A frame 500 wide gives 56 at share 0 and 490 at share 1.
float TimeCredit::FillWidthAt(float frameWidth, float share) { return (frameWidth - 66.0f) * share + 56.0f; }
