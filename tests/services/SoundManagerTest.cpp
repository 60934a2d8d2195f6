/*
 * Checks that sound effects, music and vibration each follow their own switch in the player's
 * record. The static calls on SoundManager reach the component the fixture created, and the tests
 * read the play counts of its audio sources. Vibration goes to a lambda that notes the duration,
 * so no device is needed. The last test makes the same calls with no component present.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/PlayerProgress.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"
#include "services/SoundManager.h"

using namespace engine;

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine_.UseTempDataFolder();
        // Starts from the default configuration, in which sound, music and vibration are on; the
        // Switch calls only toggle, so the tests rely on this.
        playerProgress.Config() = GameConfig{};
        Node* kept = Scenes::KeptRoot()->CreateChild("Kept");
        sound = kept->AddComponent<SoundManager>();
        sound->playerProgress = &playerProgress;
        sound->vibrate = [this](float, int ms) {
            buzzes.push_back(ms);
            return false;
        };
    }
    void TearDown() override {
        SoundManager::StopBackgroundMusic();
        Log::SetQuiet(false);
    }

    TestEngine engine_;
    PlayerProgress playerProgress;
    SoundManager* sound = nullptr;
    std::vector<int> buzzes;
};

TEST_F(SoundManagerTest, EachSwitchSilencesItsOwnSoundsFromTheNextCallOn) {
    using Op = void (*)();
    // One entry for each effect, so a full round adds 8 to the play count. The reward sound comes
    // last because LastPlayed is checked after the round.
    const Op effects[] = {SoundManager::PlayButtonClicked,        SoundManager::PlayPickPiece,
                          SoundManager::PlayPieceMatch,           SoundManager::PlayPieceReturn,
                          SoundManager::PlayLevelCompleted,       SoundManager::PlayLevelFailed,
                          SoundManager::PlayGameLevelItemClicked, SoundManager::PlayRewardCollected};
    for (Op play : effects) play();
    EXPECT_EQ(sound->effectAudioSource.PlayCount(), 8);
    EXPECT_EQ(sound->effectAudioSource.LastPlayed(), "sounds/reward_collected");

    playerProgress.SwitchSoundStatus();
    // The count is cumulative: still 8 after a second round means that none of the muted calls
    // reached the source.
    for (Op play : effects) play();
    EXPECT_EQ(sound->effectAudioSource.PlayCount(), 8);

    playerProgress.SwitchMusicStatus();
    SoundManager::PlayBackgroundMusic();
    EXPECT_FALSE(sound->backgroundMusic.IsPlaying());
    playerProgress.SwitchMusicStatus();
    // Switching music back on does not need a new PlayBackgroundMusic call; applying the switch
    // starts it.
    SoundManager::ApplyMusicSwitch();
    EXPECT_TRUE(sound->backgroundMusic.IsPlaying());

    SoundManager::PlayVibration();
    playerProgress.SwitchVibraStatus();
    SoundManager::PlayVibration();
    // One entry only: the call made before the switch was recorded, the one after it was not.
    EXPECT_EQ(buzzes, std::vector<int>{sound->vibrationMilliseconds});
    // Kept: the switches went through the record's write-through.
    EXPECT_FALSE(playerProgress.Config().soundEnable);
    EXPECT_FALSE(playerProgress.Config().vibraEnable);
}

TEST_F(SoundManagerTest, MusicStartsOnceAndStopsWhenSwitchedOff) {
    SoundManager::PlayBackgroundMusic();
    SoundManager::PlayBackgroundMusic();
    // The second call must leave the running music alone; a restart would raise the count to 2.
    EXPECT_EQ(sound->backgroundMusic.PlayCount(), 1);
    EXPECT_TRUE(sound->backgroundMusic.IsPlaying());
    playerProgress.SwitchMusicStatus();
    SoundManager::ApplyMusicSwitch();
    EXPECT_FALSE(sound->backgroundMusic.IsPlaying());
}

TEST_F(SoundManagerTest, TwoEffectsInOneFrameBothSound) {
    if (!Audio::Init()) GTEST_SKIP() << "no audio device, not even the dummy one";
    // Compared with a count taken beforehand, so effects already playing do not matter. A rise of
    // 2 shows that the second effect did not cut off the first.
    const int before = Audio::PlayingEffectCount();
    SoundManager::PlayPickPiece();
    SoundManager::PlayPieceMatch();
    EXPECT_EQ(Audio::PlayingEffectCount(), before + 2);
    Audio::Shutdown();
}

// No fixture here, so no component was added. Passing means only that the calls return without
// crashing.
TEST(SoundManagerAloneTest, NoManagerOrNoDeviceIsSilenceNotAnError) {
    TestEngine engine;
    SoundManager::PlayButtonClicked();
    SoundManager::PlayBackgroundMusic();
    SoundManager::PlayVibration();
    SUCCEED();
}
