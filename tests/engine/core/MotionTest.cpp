// The two switches for players who get sick from motion or need bigger letters: who decides
// them (the player, else the desktop, else the defaults), and what the tweens make of a request
// under reduced motion. The labels' side of the text size is in tests/engine/render/TextTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"
#include "engine/TextSize.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

// Every test starts with no choice made and no desktop, and leaves it so.
class MotionTest : public ::testing::Test {
  protected:
    // The engine member is built before this runs, and the data folder must be redirected first:
    // deleting or choosing a setting after that can touch only the temporary folder.
    void SetUp() override {
        // Choosing saves the settings: into a folder of the test's own.
        engine.UseTempDataFolder();
        Clean();
    }
    // Callbacks installed by a test may refer to its locals, which are gone by now; dropping them
    // here keeps a later test from calling into them.
    void TearDown() override { Clean(); }
    static void Clean() {
        // Deleted rather than set to 0, because a stored 0 is itself a choice for full motion and
        // would outrank the desktop.
        Settings::DeleteKey(Motion::PREF_REDUCED_MOTION);
        Settings::DeleteKey(TextSize::PREF_TEXT_SIZE);
        Motion::SetDesktopAsk({});
    }
    static void Reduce() { Settings::SetInt(Motion::PREF_REDUCED_MOTION, 1); }

    TestEngine engine;
};

}  // namespace

TEST_F(MotionTest, ThePlayersChoiceWinsOverTheDesktopWhichWinsOverFullMotion) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        std::optional<std::optional<bool>> desktop;  // none: no desktop at all
        bool reduced;
    };
    const Case cases[] = {
        {"nothing known", std::nullopt, std::nullopt, false},
        {"desktop asks for less", std::nullopt, std::optional<bool>(true), true},
        {"desktop asks for full", std::nullopt, std::optional<bool>(false), false},
        {"desktop still thinking", std::nullopt, std::optional<bool>(), false},
        {"player chose full on a calm desktop", 0, std::optional<bool>(true), false},
        {"player chose less on a lively desktop", 1, std::optional<bool>(false), true},
        {"player chose less, no desktop", 1, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // Without this the last row, which installs no desktop, would still find the callback of
        // the row before it.
        Clean();
        if (c.stored) Settings::SetInt(Motion::PREF_REDUCED_MOTION, *c.stored);
        if (c.desktop) {
            // The callback is called after this block has ended, so it holds its own copy of the
            // answer.
            const std::optional<bool> answer = *c.desktop;
            Motion::SetDesktopAsk([answer] { return answer; });
        }
        EXPECT_EQ(Motion::Reduced(), c.reduced) << c.what;
        // Only a stored key counts as a choice: in the second row the desktop's yes reduces
        // motion, yet Chosen stays false.
        EXPECT_EQ(Motion::Chosen(), c.stored.has_value()) << c.what;
    }
}

TEST_F(MotionTest, TheDesktopIsAskedUntilItAnswersAndThenNotAgain) {
    int asked = 0;
    Motion::SetDesktopAsk([&asked]() -> std::optional<bool> {
        ++asked;
        // The first two calls get no answer, so Reduced falls back to full motion. The third gets
        // true, and the fourth must use the remembered answer, which leaves the counter at 3.
        if (asked < 3) return std::nullopt;
        return true;
    });
    EXPECT_FALSE(Motion::Reduced());
    EXPECT_FALSE(Motion::Reduced());
    EXPECT_TRUE(Motion::Reduced());
    EXPECT_TRUE(Motion::Reduced());
    EXPECT_EQ(asked, 3);
    // A press in the settings makes it the player's, stored.
    Motion::Choose(false);
    EXPECT_FALSE(Motion::Reduced());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Settings::GetInt(Motion::PREF_REDUCED_MOTION, -1), 0);
}

TEST_F(MotionTest, ReducedTweensNeitherOvershootNorGrowNorTurnButEndOnTheirClock) {
    Reduce();
    Node* card = engine.Root()->CreateChild("card");
    card->localScale = {0, 0};
    card->localRotation = 0;
    int grown = 0, turned = 0;
    Tween::Scale(card, {1, 1}, 0.3f, Ease::OutBack).OnComplete([&] { ++grown; });
    Tween::RotateZ(card, 90, 0.3f).OnComplete([&] { ++turned; });
    // The peak is kept, not the last value: OutBack passes its target midway and comes back, so a
    // final 1 would not show the overshoot.
    float highest = 0;
    Node* bar = engine.Root()->CreateChild("bar");
    Tween::Float(
        bar, 0, 1, 0.3f, [&](float v) { highest = std::max(highest, v); }, Ease::OutBack);
    engine.Step();
    EXPECT_EQ(card->localScale, Vector2(1, 1)) << "lands at once";
    EXPECT_FLOAT_EQ(card->localRotation, 90);
    // 0.25 s is short of the 0.3 s asked for; the further 0.1 s below makes 0.35 s and passes it.
    engine.StepSeconds(0.25);
    EXPECT_EQ(grown, 0) << "whatever waits on it waits as long as ever";
    engine.StepSeconds(0.1);
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(turned, 1);
    EXPECT_LE(highest, 1.0f) << "the back ease is calmed";
}

TEST_F(MotionTest, SlidesAreShortUnderReducedMotionAndUntouchedOtherwise) {
    struct Case {
        bool reduced;
        float asked;
        float lasts;
    };
    // SLIDE_SECONDS is a ceiling: under reduced motion 0.5 s is cut down to it, while a request of
    // 0.1 s is not stretched.
    for (const Case c :
         {Case{false, 0.5f, 0.5f}, Case{true, 0.5f, Motion::SLIDE_SECONDS}, Case{true, 0.1f, 0.1f}}) {
        Clean();
        if (c.reduced) Reduce();
        Node* tile = engine.Root()->CreateChild("tile");
        // If the callback never runs, -1 stays and the comparison below fails.
        double landed = -1;
        const double start = Time::time();
        Tween::Move(tile, {4, 0}, c.asked, Ease::Linear).OnComplete([&] { landed = Time::time() - start; });
        engine.StepSeconds(0.6);
        // A landing is noticed only on a frame, so it may be off by one frame at 60 fps, plus a
        // little rounding.
        EXPECT_NEAR(landed, c.lasts, 1.0 / 60 + 1e-6) << c.reduced << " " << c.asked;
        EXPECT_EQ(tile->WorldPosition(), Vector2(4, 0));
        tile->Destroy();
    }
}

TEST_F(MotionTest, TextSizeIsLargeOnlyWhenStoredSo) {
    struct Case {
        std::optional<std::string> stored;
        TextSize::Choice choice;
    };
    // An unknown word and a stored empty string both read like a missing key, so reading never
    // fails on them.
    const Case cases[] = {{std::nullopt, TextSize::Choice::Normal},
                          {"normal", TextSize::Choice::Normal},
                          {"large", TextSize::Choice::Large},
                          {"huge", TextSize::Choice::Normal},
                          {"", TextSize::Choice::Normal}};
    for (const Case& c : cases) {
        Clean();
        if (c.stored) Settings::SetString(TextSize::PREF_TEXT_SIZE, *c.stored);
        EXPECT_EQ(TextSize::Current(), c.choice) << c.stored.value_or("(missing)");
        EXPECT_FLOAT_EQ(TextSize::Factor(), c.choice == TextSize::Choice::Large ? TextSize::LARGE_FACTOR : 1);
    }
    TextSize::Choose(TextSize::Choice::Large);
    EXPECT_EQ(Settings::GetString(TextSize::PREF_TEXT_SIZE), "large");
}
