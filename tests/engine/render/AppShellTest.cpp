/*
 * Tests the layer that starts the game and drives it without a player: command-line options,
 * start-up checks and scripts. A script goes from text through Script::Parse into a list of
 * actions, which a ScriptRunner takes over and plays, one BeforeFrame call per frame, with the
 * fixture's Step running the engine after it where real clicks matter. Verbs join the same path:
 * they are looked up and checked while parsing and run while playing, so they must be registered
 * before the script is parsed. Added options, run checks and verbs outlive the test that adds
 * them, so those tests reset them at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

TEST(CommandLine, ReadsEveryOptionAndRejectsBadOnes) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(
        {"--headless", "--seed", "42", "--data-dir", "/tmp/x", "--script", "s.txt", "--scene", "GameScene",
         "--size", "1080x2400", "--screenshot-dir", "out", "--renderer", "gpu"},
        &o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.scene, "GameScene");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    EXPECT_EQ(o.screenshotDir, "out");
    EXPECT_EQ(o.renderer, "gpu");

    // "12abc" shows that the whole value must be a number, and "10x10" that a well-formed size can
    // still be too small. An option at the end of the line without its value is refused as well.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed", "-1"},  {"--seed", "12abc"},      {"--seed"},
        {"--size", "100"}, {"--size", "10x10"},      {"--data-dir", ""},
        {"--fullscreen"},  {"--renderer", "opengl"}, {"--renderer"},
    };
    for (const auto& args : bad) {
        AppOptions b;
        // Cleared so that the message checked below belongs to this row; it has to name the option
        // at fault.
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(args, &b, &error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(CommandLine, TheGameAddsItsOwnOptionsAndTheirHelp) {
    struct Reset {
        // A destructor also runs when an ASSERT leaves the test early. The option callbacks refer
        // to locals of this test, so they must not stay registered.
        ~Reset() { CommandLine::ResetOptions(); }
    } reset;
    int world = 0;
    bool dev = false;
    EXPECT_TRUE(CommandLine::AddOption(
        {"--world", "N", "start in world N", [&](const std::string& v, std::string* e) {
             world = std::atoi(v.c_str());
             // atoi gives 0 for text without leading digits, so "zero" is refused by the same
             // check as a real 0.
             if (world > 0) return true;
             *e = "needs a world number from 1, not \"" + v + "\"";
             return false;
         }}));
    // An empty value name makes this a plain switch: it takes nothing from the command line, which
    // is why it can stand last below.
    EXPECT_TRUE(
        CommandLine::AddOption({"--dev", "", "developer shortcuts", [&](const std::string&, std::string*) {
                                    dev = true;
                                    return true;
                                }}));
    const auto keep = [](const std::string&, std::string*) { return true; };
    // Names are unique across the game's options and the engine's own. The refused entry must not
    // replace the first either: its callback does nothing, and world would stay 0 below.
    EXPECT_FALSE(CommandLine::AddOption({"--world", "N", "twice", keep}));
    EXPECT_FALSE(CommandLine::AddOption({"--seed", "N", "the engine's", keep}));

    AppOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--world", "3", "--headless", "--dev"}, &o, &error)) << error;
    EXPECT_EQ(world, 3);
    EXPECT_TRUE(dev);
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(CommandLine::Parse({"--world", "zero"}, &o, &error));
    // The callback supplies only the reason; the parser puts the option's name and a colon in
    // front.
    EXPECT_EQ(error, "--world: needs a world number from 1, not \"zero\"");
    EXPECT_FALSE(CommandLine::Parse({"--world"}, &o, &error));
    // A missing value is caught by the parser itself, before the callback is asked, hence the
    // different wording.
    EXPECT_EQ(error, "--world needs a value");

    const std::string usage = CommandLine::Usage("tessera");
    EXPECT_NE(usage.find("[--world N] [--dev]"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --world N             start in world N\n"), std::string::npos) << usage;
    // The usage text also lists the script verbs, not only the options.
    EXPECT_NE(usage.find("expect-count NAME N"), std::string::npos) << usage;
}

// The game's start-up checks run in the order they were added; the first that refuses ends the
// run with its reason, and those after it are not asked.
TEST(CommandLine, RunChecksStopAtTheFirstRefusal) {
    struct Reset {
        // The checks append to a local vector, so they have to be gone before another test runs
        // its own.
        ~Reset() { CommandLine::ResetOptions(); }
    } reset;
    std::vector<int> asked;
    std::string error;
    EXPECT_TRUE(CommandLine::RunChecks(&error)) << "no check: nothing to refuse";
    CommandLine::AddRunCheck([&](std::string*) {
        asked.push_back(1);
        return true;
    });
    CommandLine::AddRunCheck([&](std::string* e) {
        asked.push_back(2);
        *e = "world 9 does not exist";
        return false;
    });
    CommandLine::AddRunCheck([&](std::string*) {
        asked.push_back(3);
        return true;
    });
    EXPECT_FALSE(CommandLine::RunChecks(&error));
    EXPECT_EQ(error, "world 9 does not exist");
    // No 3 in the list: the third check was not called at all, rather than called and ignored.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

TEST(Script, ParsesActionsAndNamesTheBadLine) {
    std::string error;
    auto actions = Script::Parse(
        "# warm-up\n"
        "wait 0.5\n"
        "tap 540 960   # the middle\n"
        "\n"
        "drag 100 200 300 400 0.25\n"
        "key Escape\n"
        "  key e\n"
        "key Keypad Enter\n"
        "screenshot shots/a.png\n"
        "quit\n",
        "play.txt", &error);
    ASSERT_TRUE(actions) << error;
    // Ten lines of text give eight actions, because the comment line and the blank line produce
    // none.
    ASSERT_EQ(actions->size(), 8u);
    EXPECT_EQ((*actions)[0].kind, ScriptAction::Kind::Wait);
    EXPECT_FLOAT_EQ((*actions)[0].seconds, 0.5f);
    EXPECT_EQ((*actions)[1].from, Vector2(540, 960));
    EXPECT_EQ((*actions)[2].to, Vector2(300, 400));
    EXPECT_EQ((*actions)[2].line, 5);
    EXPECT_EQ((*actions)[3].text, "Escape");
    EXPECT_EQ((*actions)[4].text, "e");
    // A key name is the rest of the line, so the space inside it is kept.
    EXPECT_EQ((*actions)[5].text, "Keypad Enter");
    EXPECT_EQ((*actions)[6].text, "shots/a.png");
    EXPECT_EQ((*actions)[7].kind, ScriptAction::Kind::Quit);

    // Each message is given only as far as it must match. "nan" has a row of its own because it
    // reads as a number and is not less than zero, so a plain check for negative values would let
    // it through.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"wait\n", "play.txt:1: wait"},
        {"wait -1\n", "play.txt:1: wait"},
        {"\ntap 1\n", "play.txt:2: tap"},
        {"tap 1 two\n", "play.txt:1: tap"},
        {"drag 1 2 3 4\n", "play.txt:1: drag"},
        {"screenshot a.jpg\n", "play.txt:1: screenshot"},
        {"jump 3\n", "play.txt:1: unknown action \"jump\""},
        {"wait nan\n", "play.txt:1: wait"},
        {"press\n", "play.txt:1: usage: press NAME [N]"},
        {"press ButtonPlay 0\n", "play.txt:1: N must be"},
        {"expect-node Tray shown\n", "play.txt:1: expect-node needs visible or hidden"},
        {"expect-count Tile -1\n", "play.txt:1: N must be"},
        {"expect-scene\n", "play.txt:1: usage: expect-scene NAME"},
        {"tap-tile 0 12\n", "play.txt:1: unknown action \"tap-tile\""},
    };
    // "tap-tile" is unknown here because nothing has registered it; a test further down does, and
    // the same word then parses.
    for (const auto& [text, expected] : bad) {
        EXPECT_FALSE(Script::Parse(text, "play.txt", &error)) << text;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected text.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
    EXPECT_FALSE(Script::Load("/nonexistent/play.txt", &error));
    EXPECT_NE(error.find("/nonexistent/play.txt"), std::string::npos);
}

class ScriptRunnerTest : public RenderFixture {};

TEST_F(ScriptRunnerTest, TapsDragsWaitsAndScreenshotsArriveOnTheRightFrames) {
    // The canvas counts y upwards from its top edge and the script counts it downwards, so an
    // offset of -960 lies under a tap at 960.
    Button* button = UiBuilder::AddButton(Canvas(), "b", "", {0, 1}, {540, -960}, {200, 200});
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    std::string error;
    auto actions = Script::Parse("tap 540 960\nwait 0.5\nscreenshot a.png\ntap 540 960\nquit\n", "t", &error);
    ASSERT_TRUE(actions);
    ScriptRunner runner(std::move(*actions));
    const float dt = 1.0f / 60;
    int frames = 0;
    std::vector<int> shotFrames;
    // The limit makes a runner that never quits fail the checks below instead of hanging the test.
    while (!runner.QuitRequested() && frames < 200) {
        // The runner goes first so that its input is in place when Step runs the frame.
        runner.BeforeFrame(dt);
        Step();
        ++frames;
        // A request is handed over once. Were it still there on later frames, the list would hold
        // more than one entry.
        if (!runner.TakeScreenshotRequest().empty()) shotFrames.push_back(frames);
    }
    EXPECT_EQ(clicks, 2);
    // Press and release take two frames, the wait 30 more; the screenshot follows it.
    ASSERT_EQ(shotFrames.size(), 1u);
    // 2 + 30 = 32: the screenshot comes on the last frame of the wait, not on the one after it.
    EXPECT_EQ(shotFrames[0], 32);
    EXPECT_TRUE(runner.QuitRequested());
}

TEST(ScriptRunner, LongWaitsCountWholeFrames) {
    // 1900 s at 60 fps: a clock summed in floats drifts by many frames over such a wait.
    std::string error;
    auto actions =
        Script::Parse("wait 1900\nscreenshot late.png\nwait 0.01\nscreenshot next.png\n", "t", &error);
    ASSERT_TRUE(actions) << error;
    ScriptRunner runner(std::move(*actions));
    std::vector<int64_t> shots;
    // 1900 x 60 is 114000, and the bound leaves two frames beyond that. The runner's clock moves
    // with BeforeFrame alone, so no engine is needed here.
    for (int64_t frame = 1; frame <= 114002 && !runner.Finished(); ++frame) {
        runner.BeforeFrame(1.0f / 60);
        if (!runner.TakeScreenshotRequest().empty()) shots.push_back(frame);
    }
    // 0.01 s is less than a frame, so it rounds to one.
    EXPECT_EQ(shots, (std::vector<int64_t>{114000, 114001}));
    EXPECT_TRUE(runner.Finished());
}

class ScriptVerbTest : public RenderFixture {
  protected:
    void TearDown() override {
        // Verbs are shared by all tests and their callbacks may refer to a test's locals.
        ScriptVerbs::Reset();
        RenderFixture::TearDown();
    }

    // Plays the script to its end or its failure; returns the failure ("" when none).
    std::string Play(const std::string& text) {
        std::string error;
        auto actions = Script::Parse(text, "play.txt", &error);
        // EXPECT and a plain return, because a fatal ASSERT can be used only in a function that
        // returns void.
        EXPECT_TRUE(actions) << error;
        if (!actions) return error;
        ScriptRunner runner(std::move(*actions), "play.txt");
        // 600 frames are ten seconds of script time. A script still running at that point also
        // returns "", so scripts given to Play must be shorter than that.
        for (int i = 0; i < 600 && !runner.Finished() && !runner.QuitRequested(); ++i) {
            runner.BeforeFrame(1.0f / 60);
            Step();
        }
        return runner.Failure();
    }

    Button* AddCountingButton(Node* parent, const char* name, Vector2 at, int* clicks) {
        // The pivot puts the top-left corner at the offset: with {100, -100} the button covers x
        // 100 to 300 and y 100 to 220 from the top, so its middle is {200, 160}, the point the
        // verbs below tap.
        Button* b = UiBuilder::AddButton(
            parent, name, "",
            Place{.anchor = Anchor::TopLeft, .offset = at, .size = {200, 120}, .pivot = {0, 1}});
        // The counter is held by pointer and must outlive the button.
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(ScriptVerbTest, PressTapsTheTopMostOrTheNthInReadingOrder) {
    int left = 0, right = 0, below = 0, onTop = 0;
    // The right button is added before the left one, so creation order differs from reading order
    // and the numbers below can only come from the positions.
    AddCountingButton(Canvas(), "ButtonSlot", {600, -100}, &right);
    AddCountingButton(Canvas(), "ButtonSlot", {100, -100}, &left);
    AddCountingButton(Canvas(), "ButtonSlot", {100, -600}, &below);
    // Drawn last, so the top-most; a hidden one and one faded out do not count.
    Node* popup = UiBuilder::AddPanel(Canvas(), "Popup", Place{.size = {600, 600}});
    AddCountingButton(popup, "ButtonSlot", {0, 0}, &onTop);
    // This one and the next share the counter of the lower button, so a press that reached either
    // would push it past 1.
    AddCountingButton(Canvas(), "ButtonSlot", {100, -900}, &below)->GetNode()->SetActive(false);
    AddCountingButton(Canvas(), "ButtonSlot", {600, -900}, &below)
        ->GetNode()
        ->AddComponent<CanvasGroup>()
        ->alpha = 0;

    // The bare press goes to the popup's button; 1, 2 and 3 are left, right and below. Six buttons
    // exist, but only four count as visible.
    EXPECT_EQ(Play("press ButtonSlot\npress ButtonSlot 1\npress ButtonSlot 2\npress ButtonSlot 3\n"
                   "expect-count ButtonSlot 4\n"),
              "");
    EXPECT_EQ(std::vector<int>({left, right, below, onTop}), std::vector<int>({1, 1, 1, 1}));
    // The popup's button sits lowest on screen, so it comes last in reading order.
    EXPECT_EQ(Play("press ButtonSlot 4\n"), "");
    EXPECT_EQ(onTop, 2);

    EXPECT_EQ(Play("wait 0.1\npress ButtonSlot 5\n"), "play.txt:2: press ButtonSlot 5: only 4 visible");
    EXPECT_EQ(Play("press ButtonPlay\n"), "play.txt:1: no visible UI node \"ButtonPlay\" to press");
    // A backdrop over everything: the tap would not reach the button, so the line fails.
    UiBuilder::AddStretched(Canvas(), "Backdrop", Fill{})->AddComponent<Image>();
    EXPECT_EQ(Play("press ButtonSlot 1\n"), "play.txt:1: \"ButtonSlot\" is covered by \"Backdrop\"");
    // Still 1 from the first script: a covered press fails without sending its tap.
    EXPECT_EQ(left, 1);
}

TEST_F(ScriptVerbTest, ExpectLinesStopTheScriptAtTheLineThatDoesNotHold) {
    // These tiles belong to the scene that is about to be replaced. If they were still counted,
    // the script below would find 4 tiles instead of 1.
    Node* tray = Root()->CreateChild("Tray");
    for (int i = 0; i < 3; ++i) tray->CreateChild("Tile");
    UiBuilder::AddLabel(Canvas(), "Message", "hello", LabelStyle::Body(), Place{});
    Scenes::Register("Sandbox", [](Node*) {});
    Scenes::Load("Sandbox");
    Root()->CreateChild("Tile");
    UiBuilder::AddLabel(UiBuilder::AddCanvas(Root()), "Message", "hi", LabelStyle::Body(), Place{});

    // No node called Popup is ever created here: a missing node counts as hidden.
    EXPECT_EQ(Play("expect-scene Sandbox\nexpect-count Tile 1\nexpect-node Message visible\n"
                   "expect-node Popup hidden\n"),
              "");
    EXPECT_EQ(Play("expect-count Tile 1\n\nexpect-count Tile 3\nquit\n"),
              "play.txt:3: 1 visible \"Tile\", expected 3");
    EXPECT_EQ(Play("expect-node Message hidden\n"), "play.txt:1: \"Message\" is visible, expected hidden");
    EXPECT_EQ(Play("expect-node Popup visible\n"), "play.txt:1: \"Popup\" is hidden, expected visible");
    EXPECT_EQ(Play("expect-scene Game\n"), "play.txt:1: the scene is \"Sandbox\", expected \"Game\"");
}

TEST_F(ScriptVerbTest, AScenesOwnVerbRunsInItsFrameAndMayTap) {
    int clicks = 0;
    AddCountingButton(Canvas(), "Tile", {100, -100}, &clicks);
    ScriptVerb tapTile;
    tapTile.name = "tap-tile";
    tapTile.usage = "tap-tile LAYER CELL";
    // With both limits at 2, a line with any other number of arguments is refused while parsing,
    // with the usage text as the reason.
    tapTile.minArgs = tapTile.maxArgs = 2;
    // Called while the script is parsed, so a bad layer is reported before any line has played. An
    // empty string means the arguments are accepted.
    tapTile.check = [](const std::vector<std::string>& args) {
        return args[0] == "0" ? std::string() : "no layer " + args[0];
    };
    // Called when the line's turn comes during play, so it can judge what the scene holds at that
    // moment; a failure here stops a script that parsed well.
    tapTile.run = [](const std::vector<std::string>& args) {
        if (args[1] != "7") return ScriptOutcome::Fail("no tile at " + args[1]);
        return ScriptOutcome::Tap(Canvas::ReferenceToScreen({200, 160}));
    };
    ASSERT_TRUE(ScriptVerbs::Register(tapTile));
    // A name can be registered once; the second attempt is refused.
    EXPECT_FALSE(ScriptVerbs::Register(tapTile));

    EXPECT_EQ(Play("tap-tile 0 7\nwait 0.1\ntap-tile 0 7\n"), "");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Play("tap-tile 0 8\n"), "play.txt:1: no tile at 8");
    std::string error;
    // One bad line refuses the whole script, including the valid wait before it.
    EXPECT_FALSE(Script::Parse("wait 1\ntap-tile 2 7\n", "play.txt", &error));
    EXPECT_EQ(error, "play.txt:2: no layer 2");
    EXPECT_FALSE(Script::Parse("tap-tile 0\n", "play.txt", &error));
    EXPECT_EQ(error, "play.txt:1: usage: tap-tile LAYER CELL");
}

// A line that runs again must get somewhere: one whose work stops going down fails with its
// place in the script, as does one that never tells its work and never ends.
TEST_F(ScriptVerbTest, ALineThatRunsAgainWithoutProgressFailsWithItsLine) {
    struct Case {
        const char* what;
        // The work the verb reports on its nth run (none for a verb that tells none).
        std::function<std::optional<int64_t>(int)> remaining;
        // How often the verb must have run by the time the runner gives up, counting the run that
        // fails.
        int64_t maxRuns;
        std::string failure;
    };
    // The first run only sets the mark, so being stuck at 9 fails after 1 + 20 = 21 runs. In the
    // second row the runs report 9, 8, 7 and 6, then 20 more stay at 6, which makes 24. A verb
    // that tells nothing is cut off by the total instead, on run 100001.
    const std::vector<Case> cases = {
        {"stuck from the start", [](int) { return std::optional<int64_t>(9); },
         ScriptRunner::MAX_STALLED_RUNS + 1,
         "play.txt:2: loop-verb: no progress in 20 runs in a row (still 9 to go)"},
        {"stuck after three picks", [](int n) { return std::optional<int64_t>(std::max(6, 9 - n)); },
         ScriptRunner::MAX_STALLED_RUNS + 4,
         "play.txt:2: loop-verb: no progress in 20 runs in a row (still 6 to go)"},
        {"tells no work", [](int) { return std::optional<int64_t>(); }, ScriptRunner::MAX_AGAIN_RUNS + 1,
         "play.txt:2: loop-verb: still running after 100000 runs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row's verb has the same name, so without this Register would refuse the new
        // one.
        ScriptVerbs::Reset();
        int runs = 0;
        ScriptVerb loop;
        loop.name = "loop-verb";
        loop.run = [&](const std::vector<std::string>&) {
            // The count goes up after it is passed on, so the first run reports its work for n =
            // 0.
            return ScriptOutcome::TapThenAgain({5, 5}, 1.0f / 60, c.remaining(runs++));
        };
        ASSERT_TRUE(ScriptVerbs::Register(loop));
        std::string error;
        auto actions = Script::Parse("wait 0\nloop-verb\n", "play.txt", &error);
        ASSERT_TRUE(actions) << error;
        ScriptRunner runner(std::move(*actions), "play.txt");
        // Four frames a run leave ample room for press, release and the one-frame pause. Step is
        // left out: only the runner's counting matters, and the last row needs over 100000 runs.
        for (int64_t frame = 0; frame < 4 * c.maxRuns + 10 && !runner.QuitRequested(); ++frame)
            runner.BeforeFrame(1.0f / 60);
        EXPECT_EQ(runner.Failure(), c.failure);
        EXPECT_EQ(runs, c.maxRuns);
    }
}

TEST_F(ScriptVerbTest, AVerbThatTapsAgainRunsItsLineUntilItIsDoneWithItsPauseBetweenTaps) {
    int clicks = 0;
    AddCountingButton(Canvas(), "Tile", {100, -100}, &clicks);
    // Three taps a third of a second apart, then done; the frame of each run is kept.
    int runs = 0;
    std::vector<int> frames;
    // Declared outside the loop because the verb reads it to record the frame in which it was
    // called.
    int frame = 0;
    ScriptVerb playAll;
    playAll.name = "play-all";
    playAll.run = [&](const std::vector<std::string>&) {
        frames.push_back(frame);
        // The fourth call ends the line without a tap, so there are four recorded frames but three
        // clicks.
        if (++runs > 3) return ScriptOutcome::Done();
        return ScriptOutcome::TapThenAgain(Canvas::ReferenceToScreen({200, 160}), 1.0f / 3);
    };
    ASSERT_TRUE(ScriptVerbs::Register(playAll));

    std::string error;
    auto actions = Script::Parse("play-all\ntap 5 5\n", "play.txt", &error);
    ASSERT_TRUE(actions) << error;
    ScriptRunner runner(std::move(*actions), "play.txt");
    for (; frame < 200 && !runner.Finished(); ++frame) {
        runner.BeforeFrame(1.0f / 60);
        Step();
    }
    EXPECT_EQ(runner.Failure(), "");
    EXPECT_EQ(clicks, 3);
    // Pressed on one frame, released on the next, then 20 frames of pause before the next run.
    EXPECT_EQ(frames, (std::vector<int>{0, 21, 42, 63}));
    // The line after it runs once the verb is done.
    EXPECT_LT(frame, 70);
}
