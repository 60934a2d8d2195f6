#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/TestEngine.h"

using namespace engine;

TEST(Audio, PlaysIntoTheDummyDriverAndReportsMissingSounds) {
    const std::string root = Resources::Root();
    Resources::SetRoot(std::string(TESSERA_FIXTURES) + "/engine/resources");
    EXPECT_TRUE(Audio::Init());
    EXPECT_TRUE(Audio::PlayEffect("sounds/beep", 0.5f));
    EXPECT_TRUE(Audio::PlayEffect("sounds/beep", 1.0f));
    EXPECT_FALSE(Audio::PlayEffect("sounds/none"));
    EXPECT_FALSE(Audio::PlayMusic("sounds/none"));
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_TRUE(Audio::PlayMusic("sounds/beep", 0.3f));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
    Audio::Shutdown();
    Resources::SetRoot(root);
}

// The dummy driver hears nothing, so nothing is mixed: an effect (0.1 s at another rate) still
// counts as sounding for its length on the engine's clock, and the voices still run out.
TEST(Audio, WithoutADeviceEffectsSoundForTheirLengthOnTheEngineClock) {
    TestEngine engine;
    const std::string root = Resources::Root();
    Resources::SetRoot(std::string(TESSERA_FIXTURES) + "/engine/resources");
    ASSERT_TRUE(Audio::Init());
    for (int i = 0; i < 20; ++i) Audio::PlayEffect("sounds/beep");
    EXPECT_EQ(Audio::PlayingEffectCount(), 16) << "sixteen voices, the rest dropped";
    engine.StepSeconds(0.07);
    EXPECT_EQ(Audio::PlayingEffectCount(), 16);
    engine.StepSeconds(0.05);
    EXPECT_EQ(Audio::PlayingEffectCount(), 0);
    EXPECT_TRUE(Audio::PlayEffect("sounds/beep"));
    EXPECT_EQ(Audio::PlayingEffectCount(), 1);
    Audio::Shutdown();
    Resources::SetRoot(root);
}
