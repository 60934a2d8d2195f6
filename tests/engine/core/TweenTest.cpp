/*
 * Checks the easing curves and the life of a tween from start to completion, kill or the loss of
 * its node. Tweens are started through static functions on a node and advance only as the engine
 * steps, one step being a sixtieth of a second, so 0.3 s is 18 steps. The expected frame counts
 * all rest on that. Callbacks capture locals by reference, so these must outlive the tweens that
 * use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Node.h"
#include "engine/TestEngine.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

TEST(Ease, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float atHalf;
        // For example, OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, and Default has to give
        // the same.
        float atQuarter;
    };
    // Reference values of the usual formulas.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.25f},           {Ease::InSine, 0.292893f, 0.076120f},
        {Ease::OutSine, 0.707107f, 0.382683f}, {Ease::InOutSine, 0.5f, 0.146447f},
        {Ease::OutQuad, 0.75f, 0.4375f},       {Ease::Default, 0.75f, 0.4375f},
        {Ease::OutCubic, 0.875f, 0.578125f},   {Ease::InBack, -0.087698f, -0.064136f},
        {Ease::OutBack, 1.087698f, 0.817410f},
    };
    for (const Case& c : cases) {
        const int id = static_cast<int>(c.ease);
        // The ends are compared exactly, because a tween must land on its target without rounding
        // error. In between, the back curves leave the range 0 to 1, so results must not be
        // clamped.
        EXPECT_EQ(Evaluate(c.ease, 0), 0) << id;
        EXPECT_EQ(Evaluate(c.ease, 1), 1) << id;
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5) << id;
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5) << id;
    }
}

TEST(Tween, LandsOnTheTargetOnTheFrameItsTimeIsUpThenCallsBackOnce) {
    TestEngine engine;
    Node* tile = engine.Root()->CreateChild("tile");
    Node* board = engine.Root()->CreateChild("board");
    board->localPosition = {1, 1};
    board->localScale = {2, 2};
    Node* onBoard = board->CreateChild("onBoard");

    int calls = 0;
    Vector2 seenAtCallback;
    Tween::Move(tile, {3, -2}, 0.3f, Ease::OutBack).OnComplete([&] {
        ++calls;
        seenAtCallback = tile->localPosition;
    });
    Tween::Scale(tile, {0.5f, 0.5f}, 0.3f);
    // The target is a world x. The board sits at 1 with scale 2, so the child ends at local x (5 -
    // 1) / 2 = 2.
    Tween::MoveX(onBoard, 5, 0.3f, Ease::Linear);

    // 17 steps make 0.283 s, just short of 0.3; the next one completes all three tweens.
    engine.Step(17);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(tile->localPosition, Vector2(3, -2));
    engine.Step();
    EXPECT_EQ(calls, 1);
    // The position was read inside the callback, so this proves that the final value is applied
    // before the callback runs.
    EXPECT_EQ(seenAtCallback, Vector2(3, -2));
    EXPECT_EQ(tile->localScale, Vector2(0.5f, 0.5f));
    // World x moved, world y kept.
    EXPECT_FLOAT_EQ(onBoard->WorldPosition().x, 5);
    EXPECT_FLOAT_EQ(onBoard->WorldPosition().y, 1);
    engine.Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    // Finished tweens must be dropped, or they would go on asking for frames with nothing left to
    // move.
    EXPECT_FALSE(Runtime::WantsFrames());
}

TEST(Tween, RotationTakesTheShortWayRound) {
    struct Case {
        float from, to, atHalf;
    };
    // From 350 to 10 the plain difference is -340, the short way +20, so halfway is 360. From -170
    // to 170 it is -20, which gives -180. The angle is not wrapped on the way.
    for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 90, 45}, Case{-170, 170, -180}}) {
        TestEngine engine;
        Node* n = engine.Root()->CreateChild("n");
        n->localRotation = c.from;
        Tween::RotateZ(n, c.to, 1.0f, Ease::Linear);
        engine.Step(30);
        EXPECT_NEAR(n->localRotation, c.atHalf, 1e-3) << c.from << " -> " << c.to;
        engine.Step(30);
        // The end is the angle as it was asked for: 10, not the 370 that the path from 350 leads
        // to.
        EXPECT_FLOAT_EQ(n->localRotation, c.to);
    }
}

TEST(Tween, DiesWithItsNodeOrWhenKilled) {
    TestEngine engine;
    Node* doomed = engine.Root()->CreateChild("doomed");
    Node* kept = engine.Root()->CreateChild("kept");
    int doomedCalls = 0, killedCalls = 0, completedCalls = 0;
    float applied = -1;
    Tween::Float(doomed, 0, 1, 0.2f, [&](float v) { applied = v; }).OnComplete([&] { ++doomedCalls; });
    Tween killed = Tween::Move(kept, {9, 9}, 0.2f).OnComplete([&] { ++killedCalls; });
    Tween finished = Tween::LocalMoveX(kept, 4, 0.2f).OnComplete([&] { ++completedCalls; });

    // Three steps are 0.05 s of 0.2, so all three tweens are still under way when they are ended.
    engine.Step(3);
    doomed->Destroy();
    const float lastApplied = applied;
    killed.Kill();
    // Killing with completion applies the end value and calls back at once, so the checks below
    // need no step in between.
    finished.Kill(true);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_FLOAT_EQ(kept->localPosition.x, 4);
    EXPECT_FALSE(killed.IsActive());

    const Vector2 whereKilled = kept->localPosition;
    engine.Step(20);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(applied, lastApplied);
    EXPECT_EQ(kept->localPosition, whereKilled);
}

TEST(Tween, DelayHoldsTheStartAndChainsStartAtOnce) {
    TestEngine engine;
    Node* n = engine.Root()->CreateChild("n");
    int64_t secondDone = 0;
    Tween::LocalMoveX(n, 1, 0.1f, Ease::Linear).SetDelay(0.1f).OnComplete([&] {
        Tween::LocalMoveX(n, 2, 0.1f, Ease::Linear).OnComplete([&] { secondDone = Time::frameCount(); });
    });
    engine.Step(6);
    EXPECT_NEAR(n->localPosition.x, 0, 1e-5);
    engine.Step(6);
    EXPECT_FLOAT_EQ(n->localPosition.x, 1);
    engine.Step(10);
    // Six frames of delay, six for the first move and six for the second make 18. The tween
    // started in the callback must not lose a frame.
    EXPECT_EQ(secondDone, 18);
    EXPECT_FLOAT_EQ(n->localPosition.x, 2);
}

// A pulse restarts itself from its completion callback; killing it with completion ends it.
TEST(Tween, KillAllWithCompletionEndsALoopingAnimation) {
    TestEngine engine;
    Node* badge = engine.Root()->CreateChild("badge");
    int completions = 0;
    std::function<void()> again;
    // The function captures itself by reference to pass itself on, so it has to outlive the tweens
    // it starts.
    again = [&] {
        ++completions;
        // The cap keeps the test from looping forever should KillAll also complete the tweens that
        // this callback starts.
        if (completions < 1000) Tween::Scale(badge, {1.2f, 1.2f}, 0.3f).OnComplete(again);
    };
    Tween::Scale(badge, {1.2f, 1.2f}, 0.3f).OnComplete(again);
    engine.Step();
    // Only the tween that existed when the call began is completed and counted, not the one its
    // callback adds.
    EXPECT_EQ(Tween::KillAll(badge, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(badge->localScale, Vector2(1.2f, 1.2f));
    // The step the callback started lives on; a plain kill stops it without a callback.
    EXPECT_EQ(Tween::KillAll(badge), 1);
    // 60 steps are a full second, more than three times the tween's length, so a survivor would
    // have called back by now.
    engine.Step(60);
    EXPECT_EQ(completions, 1);
}
