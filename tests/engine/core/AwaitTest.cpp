/*
 * Checks how routines wait on tweens and signals and how a Sequence chains its steps. The helper
 * routines await one thing and then note the frame on which they went on; the tests step the
 * engine by hand, 1/60 s a frame, and compare those frames. Results come back through pointers to
 * locals of the test, which must outlive the routines that write to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routines.h"
#include "engine/Signal.h"
#include "engine/TestEngine.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

struct Landing {
    // Frames count up from 0, so -1 means the routine has not gone on yet.
    int64_t frame = -1;
    Vector2 position{-1, -1};
};

Routine FlyThenNote(Node* tile, Vector2 to, Landing* landing) {
    co_await Tween::Move(tile, to, 0.3f, Ease::OutQuad);
    landing->frame = Time::frameCount();
    landing->position = tile->localPosition;
}

Routine AwaitBoth(Node* a, Node* b, Landing* landing) {
    // The slowest tween decides: 0.1 s is 6 frames, 0.25 s is 15. The empty Tween counts as
    // finished and holds nothing up.
    co_await All(Tween::Move(a, {1, 0}, 0.1f), Tween::Scale(b, {2, 2}, 0.25f), Tween());
    landing->frame = Time::frameCount();
    landing->position = b->localScale;
}

Routine AwaitTween(Tween tween, int64_t* resumedAt) {
    co_await tween;
    *resumedAt = Time::frameCount();
}

// The signal is taken by value, yet firing the test's own object resumes this routine, so copies
// share one state. The name is a copy too and lives in the routine's frame across the wait.
Routine AwaitSignal(Signal signal, std::vector<std::string>* log, std::string name) {
    co_await signal;
    log->push_back(name + "@" + std::to_string(Time::frameCount()));
}

}  // namespace

TEST(AwaitTween, ResumesInTheFrameTheTweenSetsItsLastValue) {
    TestEngine engine;
    Node* tile = engine.Root()->CreateChild("tile");
    Landing landing;
    // Started inside a frame's routine pass and outside any frame: both land on frame 18 of 0.3 s.
    Routines::Start(FlyThenNote(tile, {10, 0}, &landing), tile);
    // 17 frames are 0.283 s, just short of the 0.3 s the move takes.
    engine.Step(17);
    EXPECT_EQ(landing.frame, -1);
    engine.Step();
    EXPECT_EQ(landing.frame, 18);
    EXPECT_EQ(landing.position, Vector2(10, 0));

    Node* a = engine.Root()->CreateChild("a");
    Node* b = engine.Root()->CreateChild("b");
    Landing both;
    Routines::Start(AwaitBoth(a, b, &both), a);
    engine.Step(14);
    EXPECT_EQ(both.frame, -1);
    EXPECT_EQ(a->localPosition, Vector2(1, 0));
    engine.Step();
    EXPECT_EQ(both.frame, 18 + 15);
    EXPECT_EQ(both.position, Vector2(2, 2));
}

TEST(AwaitTween, AKilledOrOrphanedTweenReleasesItsWaiter) {
    TestEngine engine;
    Node* keeper = engine.Root()->CreateChild("keeper");
    Node* tile = engine.Root()->CreateChild("tile");

    int64_t killedAt = -1;
    Tween move = Tween::Move(tile, {5, 5}, 1);
    Routines::Start(AwaitTween(move, &killedAt), keeper);
    engine.Step(3);
    // Kill resumes the waiter inside the call: the frame noted is still 3, with no step in
    // between.
    move.Kill();
    EXPECT_EQ(killedAt, 3);

    int64_t orphanedAt = -1;
    Routines::Start(AwaitTween(Tween::Scale(tile, {3, 3}, 1), &orphanedAt), keeper);
    // The routine belongs to keeper, so it outlives the tile. Only the tween loses its target, and
    // its waiter is released by the next frame, 4.
    tile->Destroy();
    engine.Step();
    EXPECT_EQ(orphanedAt, 4);

    // A tween already over, or none at all, does not wait.
    int64_t doneAt = -1;
    // The routine runs to its end inside Start, so the frame is still 4.
    Routines::Start(AwaitTween(move, &doneAt), keeper);
    EXPECT_EQ(doneAt, 4);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Sequence, EachStepStartsWhereThePreviousLeftAndStopsWithItsOwner) {
    TestEngine engine;
    Node* tile = engine.Root()->CreateChild("tile");
    std::vector<std::string> log;
    // Then takes a function and not a finished tween, so a move can be made when its turn comes
    // and start from where the tile is by then.
    Sequence(tile)
        .Then([tile] { return Tween::LocalMoveX(tile, 1, 0.1f, Ease::Linear); })
        .Call([&log] { log.push_back("right@" + std::to_string(Time::frameCount())); })
        .Then([tile] { return Tween::LocalMoveX(tile, -1, 0.1f, Ease::Linear); })
        .Wait(0.05f)
        .Call([&log] { log.push_back("left@" + std::to_string(Time::frameCount())); })
        .Play();
    engine.Step(6);
    EXPECT_EQ(tile->localPosition.x, 1);
    engine.Step(3);
    // The second move starts from 1: halfway to -1 after three of six frames is 0.
    EXPECT_NEAR(tile->localPosition.x, 0, 1e-5);
    engine.Step(6);
    // Six frames to the right, six to the left and three for the 0.05 s wait: 6 + 6 + 3 = 15.
    EXPECT_EQ(log, (std::vector<std::string>{"right@6", "left@15"}));
    EXPECT_EQ(Routines::Count(), 0u);

    bool reached = false;
    Sequence(tile)
        .Then([tile] { return Tween::LocalMoveX(tile, 3, 0.1f); })
        .Call([&reached] { reached = true; })
        .Play();
    engine.Step(2);
    tile->Destroy();
    // Ten more frames would have been enough to finish the six-frame move and reach the Call.
    engine.Step(10);
    EXPECT_FALSE(reached);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Signal, FiringResumesEveryWaiterOnceInOrder) {
    TestEngine engine;
    Node* owner = engine.Root()->CreateChild("popup");
    Signal closed;
    std::vector<std::string> log;
    Routines::Start(AwaitSignal(closed, &log, "first"), owner);
    Routines::Start(AwaitSignal(closed, &log, "second"), owner);
    engine.Step(2);
    EXPECT_TRUE(log.empty());
    closed.Fire();
    // The first Fire used up both waiters, so the second adds nothing to the log.
    closed.Fire();
    EXPECT_EQ(log, (std::vector<std::string>{"first@2", "second@2"}));
    // Late waiters go on at once; a reset signal waits again.
    Routines::Start(AwaitSignal(closed, &log, "late"), owner);
    closed.Reset();
    Routines::Start(AwaitSignal(closed, &log, "again"), owner);
    engine.Step();
    // The three are first, second and late; the routine started after Reset is still waiting.
    EXPECT_EQ(log.size(), 3u);
    // A waiter whose owner is gone is not resumed.
    owner->Destroy();
    closed.Fire();
    EXPECT_EQ(log.size(), 3u);
    engine.Step();
    EXPECT_EQ(Routines::Count(), 0u);
}
