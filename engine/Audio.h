#pragma once

#include <string>

namespace engine {

// Sound on SDL's audio device, mixed by us: up to 16 effects that may overlap, each at its
// own volume and decoded whole when first needed, and one looping music track decoded as it
// plays. Sounds are resource names ("sounds/click": .ogg, then .wav). A machine without a
// sound device (SDL's dummy driver, asked for or fallen back to) plays silence without
// decoding or mixing anything: effects count as sounding for their length on the engine's
// clock, and the music is only a switch. Without even that every call is a quiet no-op.
class Audio {
  public:
    // Opens the device once; true when a device (real or dummy) is open.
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
