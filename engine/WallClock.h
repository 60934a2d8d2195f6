#pragma once

#include "engine/DateTime.h"

namespace engine {

// Local date and time. Under the simulated clock it is a base moment plus the
// simulated time elapsed, so daily rewards can be tested by stepping frames.
class WallClock {
  public:
    static DateTime Now();
    // The moment the simulated clock stands for at simulated time 0 (by default
    // the real local time when the simulated clock was switched on).
    static void SetSimulatedBase(const DateTime& base);
};

}  // namespace engine
