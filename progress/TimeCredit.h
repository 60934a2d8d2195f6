#pragma once

#include <cstdint>

// The time bar's arithmetic: every match earns three units, every five seconds of play costs
// one, and the bar never goes below empty.
class TimeCredit {
  public:
    static constexpr int32_t TOTAL_SECOND_EQUAL_ONE_UNIT = 5;
    static constexpr int32_t UNITS_PER_MATCH = 3;

    // One frame of the countdown: the seconds since the last frame join countUpProgress, and
    // at most one unit is taken, so a long absence is worked off one unit a frame. True when
    // a unit was taken (the bar then needs redrawing).
    static bool Tick(float& countUpProgress, int32_t& timeProgress, double elapsedSeconds);

    // The fill's width inside a frame of that width: 56 when empty, frameWidth - 10 when full.
    static float FillWidth(float frameWidth, int32_t timeProgress, int32_t totalTile);
    // The same for a share of the bar (0 empty, 1 full): where a star's threshold sits on it.
    static float FillWidthAt(float frameWidth, float share);
};
