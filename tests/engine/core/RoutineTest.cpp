/*
 * Checks when routines run, how long their waits last and what ends them. Start runs a routine at
 * once up to its first wait; after that each step resumes the ones whose wait is over. A routine
 * ends when it returns or throws, when its handle is stopped, or when its owner node goes. The
 * helpers count or log through pointers to locals of the test, so exact numbers show which frames
 * a routine ran in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routines.h"
#include "engine/TestEngine.h"
#include "engine/Time.h"

using namespace engine;

namespace {

Routine WaitThenMark(double seconds, int64_t* resumedAt) {
    co_await WaitSeconds(seconds);
    *resumedAt = Time::frameCount();
}

// The first count happens inside Start, so after n steps the counter stands at n + 1.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

Routine Leaf(std::vector<std::string>* log, std::string name) {
    log->push_back(name + " in");
    co_await NextFrame();
    log->push_back(name + " out");
}

Routine Nest(std::vector<std::string>* log) {
    log->push_back("parent in");
    co_await Leaf(log, "a");
    co_await Leaf(log, "b");
    log->push_back("parent out");
}

// Finishes without ever waiting, so the parent that awaits it goes on in the same frame.
Routine Instant(int* sum) {
    ++*sum;
    co_return;
}

Routine DeepChain(int depth, int* sum) {
    for (int i = 0; i < depth; ++i) co_await Instant(sum);
    co_await NextFrame();
    ++*sum;
}

// Waits once before it throws, so the exception comes out of a step and not out of Start.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("board went missing");
}

Routine CatchesChild(std::string* caught) {
    try {
        // An exception in an awaited routine comes out of the co_await in its parent, where an
        // ordinary catch can take it.
        co_await Throws();
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}

}  // namespace

// Frames are counted from the frame on which the wait began.
TEST(Routine, TimedWaitsResumeOnTheFirstFrameThatReachesTheirTime) {
    struct Case {
        double seconds;
        int64_t frames;
    };
    // At 60 frames a second 0.15 s is 9 frames, and rounding in the summed clock must not add a
    // tenth. Even a wait of 0 s gives up one frame.
    for (Case c : {Case{0.1, 6}, Case{0.15, 9}, Case{1.0, 60}, Case{0.0, 1}, Case{0.001, 1}}) {
        TestEngine engine;
        engine.Step();
        const int64_t start = Time::frameCount();
        int64_t resumed = -1;
        Routines::Start(WaitThenMark(c.seconds, &resumed), engine.Root());
        engine.Step(70);
        EXPECT_EQ(resumed - start, c.frames) << c.seconds << " s";
    }
}

TEST(Routine, FrameDurationWaitFollowsTheLastFrame) {
    TestEngine engine;
    int64_t resumedAt = -1;
    Runtime::Step(0.05f);
    // The lambda captures nothing and takes its target as a parameter. Parameters are copied into
    // the coroutine's frame, while captures stay in the lambda object and are lost with it.
    auto wait = [](int64_t* out) -> Routine {
        co_await WaitFrameDuration();
        *out = Time::frameCount();
    };
    Routines::Start(wait(&resumedAt), engine.Root());
    // 0.05 s of wait at 1/60 s per frame: three frames.
    engine.Step(5);
    // The long step was frame 1, and three more make 4.
    EXPECT_EQ(resumedAt, 4);
}

// The tile clear effect: a shrink measured on the clock, one frame-long wait per step.
TEST(Routine, ClockDrivenShrinkEndsOnTheSixthFrameOfATenthOfASecond) {
    TestEngine engine;
    Node* tile = engine.Root()->CreateChild("tile");
    auto shrink = [](Node* node, float duration, int64_t* endedAt) -> Routine {
        const double start = Time::time();
        const int64_t firstFrame = Time::frameCount();
        co_await WaitFrameDuration();
        for (;;) {
            // Capped at 1 so that a late frame cannot turn the scale negative; the last value is
            // exactly 0.
            const float r = std::min(1.0f, static_cast<float>((Time::time() - start) / duration));
            node->localScale = {1 - r, 1 - r};
            if (r >= 1) break;
            co_await WaitFrameDuration();
        }
        *endedAt = Time::frameCount() - firstFrame;
    };
    engine.Step();
    int64_t endedAt = -1;
    Routines::Start(shrink(tile, 0.1f, &endedAt), tile);
    engine.Step(10);
    // Six frames make 0.1 s, but rounding can leave the ratio just under 1 on the sixth, which
    // costs one more frame.
    EXPECT_GE(endedAt, 6);
    EXPECT_LE(endedAt, 7);
    EXPECT_EQ(tile->localScale, Vector2(0, 0));
}

TEST(Routine, NestedRoutinesRunInlineAndInOrder) {
    TestEngine engine;
    std::vector<std::string> log;
    auto handle = Routines::Start(Nest(&log), engine.Root());
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "a in"}));
    engine.Step();
    // In a single step a ends, the parent goes on and b starts; moving from one child to the next
    // costs no extra frame.
    EXPECT_EQ(log.back(), "b in");
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "a in", "a out", "b in", "b out", "parent out"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, LongChainsOfInstantChildrenKeepTheStackFlat) {
    TestEngine engine;
    int sum = 0;
    Routines::Start(DeepChain(200000, &sum), engine.Root());
    // All 200000 children ran inside Start. If each one resumed its parent through a nested call,
    // the stack would grow with the depth.
    EXPECT_EQ(sum, 200000);
    engine.Step();
    EXPECT_EQ(sum, 200001);
}

TEST(Routine, StopByHandleOwnerOrItselfEndsAllSteps) {
    TestEngine engine;
    int byHandle = 0, byOwner = 0, byDestroy = 0, untouched = 0;
    Node* owner = engine.Root()->CreateChild("owner");
    Node* doomed = engine.Root()->CreateChild("doomed");
    auto handle = Routines::Start(CountFrames(&byHandle), engine.Root());
    Routines::Start(CountFrames(&byOwner), owner);
    Routines::Start(CountFrames(&byDestroy), doomed);
    Routines::Start(CountFrames(&untouched), engine.Root());
    engine.Step();

    handle.Stop();
    doomed->Destroy();
    // Detaching and resetting frees the owner at once, and its routine ends with it before the
    // next frame.
    owner->Detach().reset();
    engine.Step(3);
    EXPECT_EQ(byHandle, 2);
    EXPECT_EQ(byOwner, 2);
    // Destroyed this frame, freed at its end: no step in between.
    EXPECT_EQ(byDestroy, 2);
    // One count in Start, one in the first step and three in the later ones.
    EXPECT_EQ(untouched, 5);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Routines::Count(), 1u);

    int steps = 0;
    RoutineHandle self;
    auto selfStop = [](RoutineHandle* h, int* n) -> Routine {
        for (;;) {
            ++*n;
            // Stopping itself does not cut the running step short: the body goes on to its next
            // co_await and is not resumed from there. The stop waits for the second pass because
            // self is assigned only after Start returns.
            if (*n == 2) h->Stop();
            co_await NextFrame();
        }
    };
    self = Routines::Start(selfStop(&self, &steps), engine.Root());
    engine.Step(4);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
}

TEST(Routine, AConditionMayStopItsOwnRoutine) {
    TestEngine engine;
    RoutineHandle handle;
    bool after = false;
    auto routine = [](RoutineHandle* h, bool* reached) -> Routine {
        // The first test runs inside Start, before the caller holds the handle.
        int tests = 0;
        // The condition may keep a reference to tests because that variable lives in the
        // coroutine's frame for as long as the wait does.
        co_await WaitUntil([h, &tests] {
            if (++tests == 1) return false;
            h->Stop();
            // Returning true after the stop must not let the body go on.
            return true;
        });
        *reached = true;
    };
    handle = Routines::Start(routine(&handle, &after), engine.Root());
    engine.Step(2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, WaitUntilPollsEveryFrame) {
    TestEngine engine;
    bool ready = false;
    bool done = false;
    auto routine = [](bool* flag, bool* finished) -> Routine {
        co_await WaitUntil([flag] { return *flag; });
        *finished = true;
    };
    Routines::Start(routine(&ready, &done), engine.Root());
    engine.Step(3);
    EXPECT_FALSE(done);
    ready = true;
    engine.Step();
    EXPECT_TRUE(done);
}

TEST(Routine, ExceptionsReachTheLogAndTheTest) {
    TestEngine engine;
    Log::ClearHistory();
    Routines::Start(Throws(), engine.Root());
    int other = 0;
    Routines::Start(CountFrames(&other), engine.Root());
    // The step finishes its work before it throws.
    EXPECT_THROW(engine.Step(), std::runtime_error);
    EXPECT_TRUE(Log::Contains("board went missing"));
    // The other routines of the frame still ran, and the failed one is gone.
    EXPECT_EQ(other, 2);
    EXPECT_EQ(Routines::Count(), 1u);

    std::string caught;
    Routines::Start(CatchesChild(&caught), engine.Root());
    // The parent caught the exception, so the runtime never sees an error.
    EXPECT_NO_THROW(engine.Step());
    EXPECT_EQ(caught, "board went missing");

    // In the game the failure is logged and the loop goes on.
    Runtime::SetRethrowErrors(false);
    Routines::Start(Throws(), engine.Root());
    // Compared as a difference, since earlier failures may already be in the count.
    const size_t before = Runtime::ErrorCount();
    EXPECT_NO_THROW(engine.Step());
    EXPECT_EQ(Runtime::ErrorCount(), before + 1);
}

namespace {
// Never returns, so the line after the co_await in AwaitsTicks can only run if a stop wrongly
// resumes the parent.
Routine Ticks(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

Routine AwaitsTicks(int* steps, int* after) {
    co_await Ticks(steps);
    ++*after;
}
}  // namespace

// The awaited routine's frame lives in its parent's: one stop frees both, once.
TEST(Routine, StoppingWhileAnAwaitedRoutineWaitsFreesTheWholeChain) {
    TestEngine engine;
    int steps = 0, after = 0;
    RoutineHandle handle = Routines::Start(AwaitsTicks(&steps, &after), engine.Root());
    engine.Step(3);
    handle.Stop();
    engine.Step(3);
    // One count in Start and three in the steps before the stop; the three steps after it add
    // none.
    EXPECT_EQ(steps, 4);
    Node* owner = engine.Root()->CreateChild("owner");
    Routines::Start(AwaitsTicks(&steps, &after), owner);
    engine.Step(2);
    owner->Destroy();
    engine.Step(3);
    // The second chain adds one in Start and two in the steps before its owner is destroyed: 4 + 3
    // = 7.
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Routines::Count(), 0u);
}
