/*
 * Each request is counted and named before it goes to the shared engine audio, so the record holds
 * whether or not anything is heard.
 */
#include "services/AudioSource.h"

#include "engine/Audio.h"

void AudioSource::PlayOneShot(const SoundClip& effect) {
    ++playCount_;
    lastPlayed_ = effect.name;
    engine::Audio::PlayEffect(effect.name, effect.volume);
}

void AudioSource::Play() {
    ++playCount_;
    lastPlayed_ = clip.name;
    engine::Audio::PlayMusic(clip.name, clip.volume);
}

void AudioSource::Stop() { engine::Audio::StopMusic(); }

bool AudioSource::IsPlaying() const { return engine::Audio::IsMusicPlaying(); }
