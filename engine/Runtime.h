#pragma once

#include <cstddef>
#include <exception>
#include <string>

namespace engine {

class Node;

// One frame of the engine. Step(dt) runs, in this order:
//   1. the clock moves on by dt (Time);
//   2. background scene loads build or activate (Scenes::Update);
//   3. components: Awake if still pending, Start before the first Update, then
//      Update, over the kept root and then the current scene, depth first in
//      sibling order, skipping inactive nodes and disabled components;
//   4. routines whose wait is over resume, in start order;
//   5. tweens step, and completion callbacks run;
//   6. destroyed nodes are freed, then a scene change asked for during the frame happens.
// An exception escaping a component, routine or tween callback is written to the
// log; with rethrow on (tests) it is rethrown at the end of the frame.
class Runtime {
  public:
    static void Step(float dt);
    // One frame of Time::NextDelta().
    static void Step();
    // n frames of dt each (simulated clock in tests).
    static void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Frames of dt until at least `seconds` have passed.
    static void StepSeconds(double seconds, float dt = 1.0f / 60.0f);

    // True while something moves or waits on time: a tween, a routine, a pending
    // load, or a redraw asked for since the last frame. The main loop may sleep on
    // input events while it is false.
    static bool WantsFrames();
    // How long the main loop may sleep before a frame is due, in seconds of the frame
    // clock: 0 while something moves or waits on frames, the time left to the earliest
    // timed wait (a routine's WaitSeconds, a tween's delay, a Delay timer) when only those
    // remain, and a negative value when nothing waits at all.
    static double SecondsUntilFrameNeeded();
    static void RequestRedraw();
    // True once something asked for a redraw during this frame (a scroll still gliding, a
    // particle alive): the frame shows motion even when no tween runs.
    static bool RedrawRequested();
    static bool InFrame();

    static void SetRethrowErrors(bool rethrow);
    static bool RethrowErrors();

    // Writes "<context>: <what>" to the log and counts it; with rethrow on, rethrows
    // it at once outside a frame, or at the end of the frame inside one.
    static void ReportError(const std::string& context, std::exception_ptr error);
    static size_t ErrorCount();

    // Runs fn, handing whatever escapes it to ReportError as "<what> failed on '<where>'".
    template <class F>
    static void Guard(const char* what, const std::string& where, F&& fn) {
        try {
            fn();
        } catch (...) {
            ReportError(std::string(what) + " failed on '" + where + "'", std::current_exception());
        }
    }

    // Frees every scene, routine, tween and pending destroy, and resets the clock (tests).
    static void Reset();

  private:
    friend class UpdateWalk;
    static bool SteppedThisWalk(const Node* node);
    static void UpdateNode(Node* node);
};

}  // namespace engine
