#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

TEST(CommandLine, ReadsEveryOptionAndRejectsBadOnes) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--seed", "42", "--data-dir", "/tmp/x", "--script", "s.txt",
                                    "--scene", "GameScene", "--size", "1080x2400", "--screenshot-dir", "out"},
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

    const std::vector<std::vector<std::string>> bad = {
        {"--seed", "-1"},    {"--seed", "12abc"}, {"--seed"},       {"--size", "100"},
        {"--size", "10x10"}, {"--data-dir", ""},  {"--fullscreen"},
    };
    for (const auto& args : bad) {
        AppOptions b;
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(args, &b, &error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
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
    ASSERT_EQ(actions->size(), 8u);
    EXPECT_EQ((*actions)[0].kind, ScriptAction::Kind::Wait);
    EXPECT_FLOAT_EQ((*actions)[0].seconds, 0.5f);
    EXPECT_EQ((*actions)[1].from, Vector2(540, 960));
    EXPECT_EQ((*actions)[2].to, Vector2(300, 400));
    EXPECT_EQ((*actions)[2].line, 5);
    EXPECT_EQ((*actions)[3].text, "Escape");
    EXPECT_EQ((*actions)[4].text, "e");
    EXPECT_EQ((*actions)[5].text, "Keypad Enter");
    EXPECT_EQ((*actions)[6].text, "shots/a.png");
    EXPECT_EQ((*actions)[7].kind, ScriptAction::Kind::Quit);

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"wait\n", "play.txt:1: wait"},
        {"wait -1\n", "play.txt:1: wait"},
        {"\ntap 1\n", "play.txt:2: tap"},
        {"tap 1 two\n", "play.txt:1: tap"},
        {"drag 1 2 3 4\n", "play.txt:1: drag"},
        {"screenshot a.jpg\n", "play.txt:1: screenshot"},
        {"jump 3\n", "play.txt:1: unknown action \"jump\""},
        {"wait nan\n", "play.txt:1: wait"},
    };
    for (const auto& [text, expected] : bad) {
        EXPECT_FALSE(Script::Parse(text, "play.txt", &error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
    EXPECT_FALSE(Script::Load("/nonexistent/play.txt", &error));
    EXPECT_NE(error.find("/nonexistent/play.txt"), std::string::npos);
}

class ScriptRunnerTest : public RenderFixture {};

TEST_F(ScriptRunnerTest, TapsDragsWaitsAndScreenshotsArriveOnTheRightFrames) {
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
    while (!runner.QuitRequested() && frames < 200) {
        runner.BeforeFrame(dt);
        Step();
        ++frames;
        if (!runner.TakeScreenshotRequest().empty()) shotFrames.push_back(frames);
    }
    EXPECT_EQ(clicks, 2);
    // Press and release take two frames, the wait 30 more; the screenshot follows it.
    ASSERT_EQ(shotFrames.size(), 1u);
    EXPECT_EQ(shotFrames[0], 32);
    EXPECT_TRUE(runner.QuitRequested());
}
