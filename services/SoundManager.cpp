#include "services/SoundManager.h"

#include "content/PlayerProgress.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Haptics.h"

const GameConfig& SoundManager::Switches() {
    // Before the record is loaded (tools, the sandbox) the new player's switches hold: all on.
    static const GameConfig fresh;
    const PlayerProgress* progress = instance ? instance->playerProgress : nullptr;
    return progress ? progress->Config() : fresh;
}

SoundManager::SoundManager() : vibrate(engine::Haptics::Rumble) {
    backgroundMusic.clip = {"sounds/music_loop", 0.35f};
}

void SoundManager::Awake() {
    if (instance && instance != this) {
        GetNode()->Destroy();
        return;
    }
    instance = this;
}

void SoundManager::Start() {
    if (instance != this) return;
    // Decoded up front, so the first tap does not stall a frame; the level's own sounds wait for
    // a level (PreloadLevelSounds): a menu never plays them, and its memory is the player's.
    for (const SoundClip* c : {&buttonClicked, &levelClicked, &rewardCollected})
        engine::Audio::Preload(c->name);
}

void SoundManager::PreloadLevelSounds() {
    if (!instance) return;
    for (const SoundClip* c : {&instance->pickPiece, &instance->pieceMatch, &instance->pieceReturn,
                               &instance->levelCompleted, &instance->levelFailed}) {
        engine::Audio::Preload(c->name);
    }
}

void SoundManager::OnDestroy() {
    // A duplicate must stop here, or its end would shut down the audio the surviving manager still
    // uses.
    if (instance != this) return;
    instance = nullptr;
    // The run's sound goes with its manager: the decoded effects and the music are freed.
    engine::Audio::Shutdown();
}

// Takes a member pointer, not a clip, so the wrappers can name a clip without touching an instance
// that may be null.
void SoundManager::PlayEffect(const SoundClip SoundManager::*clip) {
    if (!instance || !Switches().soundEnable) return;
    instance->effectAudioSource.PlayOneShot(instance->*clip);
}

void SoundManager::PlayButtonClicked() { PlayEffect(&SoundManager::buttonClicked); }
void SoundManager::PlayPickPiece() { PlayEffect(&SoundManager::pickPiece); }
void SoundManager::PlayPieceMatch() { PlayEffect(&SoundManager::pieceMatch); }
void SoundManager::PlayPieceReturn() { PlayEffect(&SoundManager::pieceReturn); }
void SoundManager::PlayLevelCompleted() { PlayEffect(&SoundManager::levelCompleted); }
void SoundManager::PlayLevelFailed() { PlayEffect(&SoundManager::levelFailed); }
void SoundManager::PlayGameLevelItemClicked() { PlayEffect(&SoundManager::levelClicked); }
void SoundManager::PlayRewardCollected() { PlayEffect(&SoundManager::rewardCollected); }

void SoundManager::PlayBackgroundMusic() {
    if (!instance || !Switches().musicEnable) return;
    // A repeated call leaves the running loop where it is instead of calling Play again.
    if (instance->backgroundMusic.IsPlaying()) return;
    instance->backgroundMusic.Play();
}

void SoundManager::StopBackgroundMusic() {
    if (!instance || !instance->backgroundMusic.IsPlaying()) return;
    instance->backgroundMusic.Stop();
}

void SoundManager::ApplyMusicSwitch() {
    if (Switches().musicEnable) {
        PlayBackgroundMusic();
    } else {
        StopBackgroundMusic();
    }
}

void SoundManager::PlayVibration() {
    if (!instance || !Switches().vibraEnable) return;
    if (instance->vibrate) instance->vibrate(instance->vibrationStrength, instance->vibrationMilliseconds);
}
