#pragma once

#include <functional>

#include "engine/Component.h"
#include "services/AudioSource.h"

class PlayerProgress;
struct GameConfig;

// The game's sound effects, its one music loop and the vibration, for the whole run
// (it sits on the kept object). Every operation is static, returns at once and reads
// the player's switches at the call, so a switch turned off silences the next sound.
// Without a live manager every operation does nothing; without the run's progress the new
// player's switches (all on) hold.
class SoundManager : public engine::Component {
  public:
    static inline SoundManager* instance = nullptr;

    AudioSource effectAudioSource;
    AudioSource backgroundMusic;

    SoundClip buttonClicked{"sounds/button_click", 0.55f};
    SoundClip pickPiece{"sounds/tile_pick", 0.7f};
    SoundClip pieceMatch{"sounds/match_clear", 0.75f};
    SoundClip pieceReturn{"sounds/level_locked_tap", 0.6f};
    SoundClip levelCompleted{"sounds/level_won", 0.8f};
    SoundClip levelFailed{"sounds/level_lost", 0.8f};
    SoundClip levelClicked{"sounds/level_tap", 0.6f};
    SoundClip rewardCollected{"sounds/reward_collected", 0.75f};
    SoundClip gameCompleted{"sounds/level_won", 0.8f};
    SoundClip dialogShow{"sounds/button_click", 0.4f};

    // The run's progress, whose record holds the switches; set by whoever makes the manager.
    const PlayerProgress* playerProgress = nullptr;

    // How long and how hard a match or a win buzzes, where the machine can buzz.
    int vibrationMilliseconds = 60;
    float vibrationStrength = 0.5f;
    // The buzz itself; tests put a recorder here. True when a device took it.
    std::function<bool(float strength, int milliseconds)> vibrate;

    SoundManager();

    // The sounds of a level in play (a pick, a match, the win, the loss), decoded as the level
    // opens so its first tap plays at once; a second call finds them decoded.
    static void PreloadLevelSounds();
    static void PlayButtonClicked();
    static void PlayPickPiece();
    static void PlayPieceMatch();
    static void PlayPieceReturn();
    static void PlayLevelCompleted();
    static void PlayLevelFailed();
    static void PlayGameLevelItemClicked();
    static void PlayRewardCollected();
    // Starts the music when the music switch is on and it is not playing already.
    static void PlayBackgroundMusic();
    static void StopBackgroundMusic();
    // A short buzz when the vibration switch is on.
    static void PlayVibration();
    // Starts or stops the music to match the music switch (after the player flips it).
    static void ApplyMusicSwitch();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static const GameConfig& Switches();
    static void PlayEffect(const SoundClip SoundManager::*clip);
};
