#include "engine/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
float gDelta = 0;
double gTime = 0;
int64_t gFrames = 0;
int gTargetFps = 60;
int gSimulatedFps = 0;
// Nanoseconds of the steady clock at the previous frame; 0 before the first.
int64_t gLastCounter = 0;
}  // namespace

float Time::deltaTime() { return gDelta; }
double Time::time() { return gTime; }
int64_t Time::frameCount() { return gFrames; }

int Time::targetFrameRate() { return gTargetFps; }
void Time::SetTargetFrameRate(int fps) { gTargetFps = fps > 0 ? fps : 60; }

void Time::UseSimulatedClock(int fps) { gSimulatedFps = fps > 0 ? fps : 60; }

void Time::UseRealClock() {
    gSimulatedFps = 0;
    gLastCounter = 0;
}

bool Time::IsSimulated() { return gSimulatedFps > 0; }

float Time::NextDelta() {
    if (gSimulatedFps > 0) return 1.0f / static_cast<float>(gSimulatedFps);
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    if (gLastCounter == 0) {
        gLastCounter = now;
        return 1.0f / static_cast<float>(gTargetFps);
    }
    const double seconds = static_cast<double>(now - gLastCounter) / 1e9;
    gLastCounter = now;
    // After a long sleep or a debugger stop, one huge step would fling every animation to its end.
    return static_cast<float>(std::clamp(seconds, 0.0, 0.25));
}

void Time::Advance(float dt) {
    gDelta = std::max(dt, 0.0f);
    gTime += gDelta;
    ++gFrames;
}

void Time::Skip(double seconds) {
    if (seconds > 0) gTime += seconds;
}

void Time::Reset() {
    gDelta = 0;
    gTime = 0;
    gFrames = 0;
    gTargetFps = 60;
    gSimulatedFps = 0;
    gLastCounter = 0;
}

}  // namespace engine
