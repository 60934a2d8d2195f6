#pragma once

#include <cstdint>

namespace engine {

// How close to a deadline counts as reaching it. Summed float frame times round, and
// without this margin 6 x 1/60 s would fall short of 0.1 s and a 0.3 s tween would end a
// frame late. Timed waits and tweens share it, so a routine waiting as long as a tween
// runs resumes in the frame the tween lands.
inline constexpr double TIME_EPSILON = 1e-6;

// The frame clock. The runtime advances it once per frame: by the measured real
// frame time, or under the simulated clock (tests, headless runs) by a fixed step.
class Time {
  public:
    // Seconds the current frame stands for (0 before the first frame).
    static float deltaTime();
    // Seconds since the start, as of the current frame.
    static double time();
    // Frames stepped so far; the first frame is 1.
    static int64_t frameCount();

    static int targetFrameRate();
    // Frames per second the main loop aims at; 0 or less means 60.
    static void SetTargetFrameRate(int fps);

    // Fixed steps of 1 / fps seconds from now on (time and frame count keep going).
    static void UseSimulatedClock(int fps = 60);
    static void UseRealClock();
    static bool IsSimulated();
    // The step of the simulated clock, or the measured time since the previous frame (at most 0.25 s).
    static float NextDelta();

    // Moves the clock one frame on (the runtime calls it).
    static void Advance(float dt);
    // Moves the time on without a frame: the window loop, after sleeping through a timed
    // wait, lets the sleep pass here so the frame that follows stands for one frame only.
    static void Skip(double seconds);
    // Back to time 0, frame 0, real clock (tests).
    static void Reset();
};

}  // namespace engine
