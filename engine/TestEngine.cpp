#include "engine/TestEngine.h"

#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace engine {

TestEngine::TestEngine() {
    Runtime::SetRethrowErrors(false);
    Runtime::Reset();
    Time::UseSimulatedClock(60);
    WallClock::SetSimulatedBase(DateTime(2026, 1, 1, 12, 0, 0));
    Runtime::SetRethrowErrors(true);
}

TestEngine::~TestEngine() {
    Runtime::SetRethrowErrors(false);
    Runtime::Reset();
}

Node* TestEngine::Root() const { return Scenes::CurrentRoot(); }

void TestEngine::Step(int frames) const { Runtime::StepFrames(frames, 1.0f / 60.0f); }

void TestEngine::StepSeconds(double seconds) const { Runtime::StepSeconds(seconds, 1.0f / 60.0f); }

}  // namespace engine
