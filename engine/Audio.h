#pragma once

#include <string>

namespace engine {

// Sound through SDL_mixer: effects that may overlap, each at its own volume, and
// one looping music track. Sounds are resource names ("sounds/click": .ogg, then
// .wav). A machine without a sound device plays silence: the mixer is retried on
// SDL's dummy driver, and if even that fails every call is a quiet no-op.
class Audio {
  public:
    // Opens the mixer once; true when a device (real or dummy) is open.
    static bool Init();
    static void Shutdown();
    static bool DeviceOpen();

    // Loads and keeps an effect so its first play does not stall a frame.
    static bool Preload(const std::string& name);
    // volume in [0, 1]. False when the sound is missing.
    static bool PlayEffect(const std::string& name, float volume = 1);
    // Effects sounding right now (0 without a device).
    static int PlayingEffectCount();

    // Replaces the music track and loops it. False when the track is missing.
    static bool PlayMusic(const std::string& name, float volume = 1);
    static void StopMusic();
    // True between PlayMusic and StopMusic (also while silent for want of a device).
    static bool IsMusicPlaying();
    static void SetMusicVolume(float volume);
};

}  // namespace engine
