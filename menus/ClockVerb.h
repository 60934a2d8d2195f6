#pragma once

// The script verb that sets the calendar of a headless run: `clock YYYY-MM-DD [HH:MM]` makes the
// wall clock say that local moment from this line on (midday when no time is given), so a script
// about the daily deal plays the same day on any machine and can move the clock back and forth
// as a player might. Only under the simulated clock: a windowed run keeps the real time.
class ClockVerb {
  public:
    static void Register();
};
