/*
 * Checks calendar dates and their text patterns, the simulated wall clock, and how the runtime
 * tells its loop when the next frame is due. SecondsUntilFrameNeeded gives a negative number when
 * nothing is pending, 0 when a frame is needed now, and otherwise the time the loop may sleep. The
 * clock is shared static state that moves by engine steps of 1/60 s or by Time::Skip, so the
 * expected values below add up over a whole test.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Routines.h"
#include "engine/TestEngine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"

using namespace engine;

TEST(DateTime, FormatsAndParsesTheStoredPatterns) {
    const DateTime t(2026, 3, 5, 7, 8, 9);
    EXPECT_EQ(t.Format("yyyyMMdd"), "20260305");
    EXPECT_EQ(t.Format("yyyyMMddHHmmss"), "20260305070809");
    EXPECT_EQ(t.Format("dd/MM/yyyy HH:mm"), "05/03/2026 07:08");
    EXPECT_EQ(DateTime::Parse("20260305070809", "yyyyMMddHHmmss"), t);
    // Fields the pattern does not name come out as midnight.
    EXPECT_EQ(DateTime::Parse("20260305", "yyyyMMdd"), DateTime(2026, 3, 5));
    EXPECT_EQ(DateTime::Parse("20240229", "yyyyMMdd"), DateTime(2024, 2, 29));

    // The bad texts are empty, too short or too long, hold a character that is not a digit, or
    // name month 13, day 0, 30 February or 29 February in a common year. Parse has to refuse them
    // and not roll over into the next month.
    for (const char* bad : {"", "2026030", "202603051", "2026-3-05", "20261305", "20260230", "20250229",
                            "2026030a", "20260100"}) {
        EXPECT_EQ(DateTime::Parse(bad, "yyyyMMdd"), std::nullopt) << bad;
    }
    // Hour 24 and minute 60 are both one past the last valid value.
    EXPECT_EQ(DateTime::Parse("20260305246000", "yyyyMMddHHmmss"), std::nullopt);
}

TEST(DateTime, ArithmeticCrossesMonthsYearsAndLeapDays) {
    struct Case {
        DateTime from;
        int64_t days;
        DateTime to;
    };
    const Case cases[] = {
        {DateTime(2026, 1, 31), 1, DateTime(2026, 2, 1)},
        {DateTime(2024, 2, 28), 1, DateTime(2024, 2, 29)},
        {DateTime(2025, 2, 28), 1, DateTime(2025, 3, 1)},
        {DateTime(2026, 12, 31, 23, 0, 0), 1, DateTime(2027, 1, 1, 23, 0, 0)},
        {DateTime(2026, 3, 1), -1, DateTime(2026, 2, 28)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.to.Format("yyyyMMdd");

    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime(1970, 1, 1).DaysSinceEpoch(), 0);
    EXPECT_EQ(DateTime(2026, 1, 2).DaysSinceEpoch() - DateTime(2025, 12, 31).DaysSinceEpoch(), 2);
    // 1 January 2026 is a Thursday, so the days count from Sunday as 0.
    EXPECT_EQ(DateTime(2026, 1, 1).DayOfWeek(), 4);
    EXPECT_LT(DateTime(2026, 1, 1, 0, 0, 1), DateTime(2026, 1, 1, 0, 1, 0));
}

TEST(WallClock, SimulatedTimeRunsFromItsBase) {
    TestEngine engine;
    WallClock::SetSimulatedBase(DateTime(2026, 5, 31, 23, 59, 58));
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 5, 31, 23, 59, 58));
    engine.StepSeconds(2.5);
    // 2.5 s after 23:59:58 is half a second past midnight; the clock reads whole seconds and drops
    // the half.
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 6, 1, 0, 0, 0));
    EXPECT_EQ(Time::frameCount(), 150);
    EXPECT_NEAR(Time::time(), 2.5, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
}

TEST(Runtime, WantsFramesOnlyWhileSomethingMovesOrWaits) {
    TestEngine engine;
    engine.Step();
    EXPECT_FALSE(Runtime::WantsFrames());
    Runtime::RequestRedraw();
    EXPECT_TRUE(Runtime::WantsFrames());
    engine.Step();
    EXPECT_FALSE(Runtime::WantsFrames());
    // A request made while a frame runs asks for the frame after it.
    struct Glide : Component {
        void Update() override {
            if (framesLeft-- > 0) Runtime::RequestRedraw();
        }
        int framesLeft = 2;
    };
    engine.Root()->CreateChild("scroll")->AddComponent<Glide>();
    engine.Step();
    EXPECT_TRUE(Runtime::WantsFrames());
    // Glide asks twice: in the step above and in the first of these two. The second finds
    // framesLeft at 0 and asks for nothing.
    engine.Step(2);
    EXPECT_FALSE(Runtime::WantsFrames());
    auto wait = []() -> Routine { co_await WaitSeconds(0.5); };
    Routines::Start(wait(), engine.Root());
    EXPECT_TRUE(Runtime::WantsFrames());
    // The deadline is a point on the Time::time() clock, not a remaining span.
    EXPECT_NEAR(Routines::NextDeadline(), Time::time() + 0.5, 1e-9);
    engine.StepSeconds(0.5);
    EXPECT_FALSE(Runtime::WantsFrames());
}

TEST(Runtime, OnlyTimedWaitsLetTheLoopSleepUntilTheEarliestEnds) {
    TestEngine engine;
    engine.Step();
    EXPECT_LT(Runtime::SecondsUntilFrameNeeded(), 0);
    // A hint that shows after five quiet seconds: nothing to draw until then.
    auto later = [](double seconds) -> Routine { co_await WaitSeconds(seconds); };
    Routines::Start(later(5), engine.Root());
    Routines::Start(later(2), engine.Root());
    EXPECT_NEAR(Runtime::SecondsUntilFrameNeeded(), 2, 1e-6);
    engine.Step(30);
    // 30 frames are 0.5 s, so the shorter wait has 2 - 0.5 = 1.5 s left.
    EXPECT_NEAR(Runtime::SecondsUntilFrameNeeded(), 1.5, 1e-4);
    // Anything that waits on frames, moves or asks for a redraw needs the next frame now.
    auto polling = []() -> Routine { co_await WaitUntil([] { return false; }); };
    RoutineHandle poll = Routines::Start(polling(), engine.Root());
    EXPECT_EQ(Runtime::SecondsUntilFrameNeeded(), 0);
    poll.Stop();
    Node* box = engine.Root()->CreateChild("box");
    Tween::LocalMove(box, {1, 0}, 0.2f);
    EXPECT_EQ(Runtime::SecondsUntilFrameNeeded(), 0);
    engine.StepSeconds(0.2);
    // The move is over after 12 frames and only the two timed waits are left, so the loop may
    // sleep again.
    EXPECT_GT(Runtime::SecondsUntilFrameNeeded(), 0);
    Runtime::RequestRedraw();
    EXPECT_EQ(Runtime::SecondsUntilFrameNeeded(), 0);
    engine.Step();
    // A toast that hides itself later, and a move held back by its delay, draw nothing meanwhile.
    int hidden = 0;
    Tween::Delay(box, 0.5f, [&hidden] { ++hidden; });
    EXPECT_NEAR(Runtime::SecondsUntilFrameNeeded(), 0.5, 1e-4);
    Tween::LocalMove(box, {2, 0}, 0.2f).SetDelay(0.25f);
    EXPECT_NEAR(Runtime::SecondsUntilFrameNeeded(), 0.25, 1e-4);
    // One long step covers the whole delay. The held-back move now runs and needs every frame.
    Runtime::Step(static_cast<float>(Runtime::SecondsUntilFrameNeeded()));
    EXPECT_EQ(Runtime::SecondsUntilFrameNeeded(), 0);
    engine.StepSeconds(0.2);
    EXPECT_EQ(box->localPosition.x, 2);
    // Of the 0.5 s delay, 0.25 s went in the long step and 0.2 s in the move, which leaves 0.05 s.
    EXPECT_NEAR(Runtime::SecondsUntilFrameNeeded(), 0.05, 1e-3);
    engine.StepSeconds(0.05);
    EXPECT_EQ(hidden, 1);
    // The loop lets the time slept pass, then steps one ordinary frame: the wait ends on it.
    Time::Skip(Runtime::SecondsUntilFrameNeeded() - 1.0 / 60);
    engine.Step();
    // The 2 s wait has ended and the 5 s wait has 3 s to go.
    EXPECT_NEAR(Runtime::SecondsUntilFrameNeeded(), 3, 1e-4);
    engine.StepSeconds(3);
    EXPECT_LT(Runtime::SecondsUntilFrameNeeded(), 0);
}

// A countdown that starts after a quiet second and then ticks once a frame keeps ticking once a
// frame after the loop slept through that second.
TEST(Runtime, AFrameAfterASleepStandsForOneFrame) {
    TestEngine engine;
    engine.Step();
    int ticks = 0;
    auto countdown = [](int* ticks) -> Routine {
        co_await WaitSeconds(1);
        for (;;) {
            ++*ticks;
            co_await WaitFrameDuration();
        }
    };
    Routines::Start(countdown(&ticks), engine.Root());
    const double start = Time::time();
    // Skips all but one frame of the second, so the step that follows lands exactly on the
    // deadline.
    Time::Skip(Runtime::SecondsUntilFrameNeeded() - 1.0 / 60);
    engine.Step();
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(Time::time() - start, 1, 1e-6);
    // The skipped time must stay out of deltaTime: WaitFrameDuration waits as long as the last
    // frame took, and a frame of a whole second would hold the next tick back for a second.
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-6);
    EXPECT_NEAR(Runtime::SecondsUntilFrameNeeded(), 1.0 / 60, 1e-4);
    engine.Step(10);
    // One tick when the second was up and one in each of the ten frames after it.
    EXPECT_EQ(ticks, 11);
}
