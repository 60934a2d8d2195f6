#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
struct AudioState {
    bool tried = false;
    bool open = false;
    std::map<std::string, Mix_Chunk*> effects;
    Mix_Music* music = nullptr;
    bool musicPlaying = false;
    float musicVolume = 1;
};

AudioState& A() {
    static AudioState state;
    return state;
}

const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

Mix_Chunk* Effect(const std::string& name) {
    auto& a = A();
    auto it = a.effects.find(name);
    if (it != a.effects.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto path = Resources::ResolvePath(name, kSoundExtensions)) {
        chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path->c_str(), "rb"), 1);
        if (!chunk) Log::Write("Audio: cannot decode " + *path + " (" + Mix_GetError() + ")");
    } else {
        Log::Write("Audio: missing sound \"" + name + "\"");
    }
    // A missing sound is remembered too, so it is reported once, not on every play.
    a.effects[name] = chunk;
    return chunk;
}
}  // namespace

bool Audio::Init() {
    auto& a = A();
    if (a.tried) return a.open;
    a.tried = true;
    a.open = OpenMixer();
    if (!a.open) {
        const std::string reason = Mix_GetError();
        // Servers and CI machines have no sound card: play into the dummy driver rather than fail.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        a.open = OpenMixer();
        Log::Write(a.open ? "Audio: no sound device (" + reason + "), playing silently"
                          : "Audio: no sound device (" + reason + "), sound is off");
    }
    if (a.open) Mix_AllocateChannels(16);
    return a.open;
}

void Audio::Shutdown() {
    auto& a = A();
    if (a.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [name, chunk] : a.effects) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    a.effects.clear();
    if (a.music) Mix_FreeMusic(a.music);
    a.music = nullptr;
    a.musicPlaying = false;
    if (a.open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.open = false;
    a.tried = false;
}

bool Audio::DeviceOpen() { return A().open; }

bool Audio::Preload(const std::string& name) {
    if (!Init()) return Resources::Exists(name, kSoundExtensions);
    return Effect(name) != nullptr;
}

bool Audio::PlayEffect(const std::string& name, float volume) {
    if (!Init()) return Resources::Exists(name, kSoundExtensions);
    Mix_Chunk* chunk = Effect(name);
    if (!chunk) return false;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // Every channel busy: the newest effect is dropped, which a player cannot tell apart.
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    return true;
}

int Audio::PlayingEffectCount() { return A().open ? Mix_Playing(-1) : 0; }

bool Audio::PlayMusic(const std::string& name, float volume) {
    auto& a = A();
    auto path = Resources::ResolvePath(name, kSoundExtensions);
    if (!path) {
        Log::Write("Audio: missing music \"" + name + "\"");
        return false;
    }
    a.musicVolume = volume;
    if (!Init()) {
        a.musicPlaying = true;
        return true;
    }
    if (a.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(a.music);
        a.music = nullptr;
    }
    a.music = Mix_LoadMUS_RW(SDL_RWFromFile(path->c_str(), "rb"), 1);
    if (!a.music) {
        Log::Write("Audio: cannot decode " + *path + " (" + Mix_GetError() + ")");
        a.musicPlaying = false;
        return false;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(a.music, -1) != 0) {
        Log::Write("Audio: cannot play " + *path + " (" + Mix_GetError() + ")");
        a.musicPlaying = false;
        return false;
    }
    a.musicPlaying = true;
    return true;
}

void Audio::StopMusic() {
    auto& a = A();
    if (a.open) Mix_HaltMusic();
    a.musicPlaying = false;
}

bool Audio::IsMusicPlaying() { return A().musicPlaying; }

void Audio::SetMusicVolume(float volume) {
    auto& a = A();
    a.musicVolume = volume;
    if (a.open) Mix_VolumeMusic(MixerVolume(volume));
}

}  // namespace engine
