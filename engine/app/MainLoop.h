#pragma once

#include <functional>

namespace engine {

// What one turn of the window's loop asks of whoever drives it.
struct LoopTurn {
    enum class Kind {
        Frame,         // a frame was drawn; the next turn may come after `seconds` (pacing)
        WaitForInput,  // nothing moves: call again when an event arrives
        WaitFor,       // only timed waits remain: call again after `seconds`, or on an event
        Stop,          // the run is over
    };
    Kind kind = Kind::Frame;
    double seconds = 0;
};

// Drives the window's turns. The desktop loops here and sleeps on the event queue between
// turns; the browser (engine/web/MainLoop.cpp) gives the page back every turn and is called
// again by the page's frame clock, its timers or its input, so a still page costs nothing.
class MainLoop {
  public:
    using Turn = std::function<LoopTurn()>;
    using Finish = std::function<int()>;
    // Calls turn until it answers Stop, then finish, whose status is the run's. On the desktop
    // this returns that status; in the browser it returns at once and the page ends with it.
    static int Run(Turn turn, Finish finish);
};

}  // namespace engine
