#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Resources.h"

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
