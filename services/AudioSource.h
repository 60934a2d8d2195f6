#pragma once

#include <string>

namespace engine {
class Node;
}

// A sound by resource name with the volume it plays at: effects are mixed at their
// own levels so that several at once never clip, and the music sits under them.
struct SoundClip {
    std::string name;
    float volume = 1;
};

// Where the sound manager's sounds come out. Effects overlap; the music source plays
// one looping clip. Each counts what it was asked to play, which is what the game's
// tests and the sandbox look at, since a dummy audio device cannot be listened to.
class AudioSource {
  public:
    SoundClip clip;

    void PlayOneShot(const SoundClip& effect);
    void Play();
    void Stop();
    bool IsPlaying() const;

    int PlayCount() const { return playCount_; }
    const std::string& LastPlayed() const { return lastPlayed_; }

  private:
    int playCount_ = 0;
    std::string lastPlayed_;
};
