#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SoundFile.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr int RATE = 44100;
constexpr int OUT_CHANNELS = 2;
constexpr int VOICES = 16;
constexpr int FULL_VOLUME = 128;

const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};

using Sound = DecodedSound;

double Seconds(const Sound& sound) { return static_cast<double>(sound.Frames()) / RATE; }

void Add(int32_t* out, const Sound& sound, std::size_t frame, int volume) {
    if (sound.channels == 1) {
        const int32_t s = sound.samples[frame] * volume / FULL_VOLUME;
        out[0] += s, out[1] += s;
    } else {
        out[0] += sound.samples[frame * 2] * volume / FULL_VOLUME;
        out[1] += sound.samples[frame * 2 + 1] * volume / FULL_VOLUME;
    }
}

// The music: a Vorbis file decoded a little at a time as it plays (a looping track
// decoded whole would hold minutes of samples), or a short WAV held whole.
struct Music {
    std::string path;
    VorbisStream vorbis;
    SDL_AudioStream* convert = nullptr;
    std::optional<Sound> whole;
    std::size_t frame = 0;
    long failure = 0;  // what the decoder said when the track broke off mid-play

    ~Music() {
        if (convert) SDL_FreeAudioStream(convert);
    }

    // Adds frames of music at volume to mix (stereo); false once it cannot go on.
    bool MixInto(int32_t* mix, int frames, int volume) {
        if (failure) return false;
        if (whole) {
            const std::size_t total = whole->Frames();
            for (int i = 0; i < frames; ++i, frame = (frame + 1) % total)
                Add(mix + i * 2, *whole, frame, volume);
            return true;
        }
        constexpr int FRAME_BYTES = OUT_CHANNELS * static_cast<int>(sizeof(int16_t));
        int16_t chunk[2048];
        int done = 0;
        int emptyRounds = 0;
        while (done < frames) {
            const int available = SDL_AudioStreamAvailable(convert) / FRAME_BYTES;
            if (available > 0) {
                const int take = std::min({frames - done, available, 1024});
                if (SDL_AudioStreamGet(convert, chunk, take * FRAME_BYTES) != take * FRAME_BYTES)
                    return Fail(-1);
                for (int i = 0; i < take * OUT_CHANNELS; ++i)
                    mix[done * 2 + i] += chunk[i] * volume / FULL_VOLUME;
                done += take;
                continue;
            }
            char raw[8192];
            const long got = vorbis.Read(raw, sizeof raw);
            if (got < 0) return Fail(got);
            if (got == 0) {
                // The end: round again from the top. A track that ends again at once has no samples.
                if (++emptyRounds > 1 || !vorbis.Rewind()) return Fail(-1);
                continue;
            }
            emptyRounds = 0;
            if (SDL_AudioStreamPut(convert, raw, static_cast<int>(got)) != 0) return Fail(-1);
        }
        return true;
    }

    bool Fail(long code) {
        failure = code;
        return false;
    }
};

// The track, checked whole before a note of it plays: every page of a Vorbis file (cheap, nothing
// is decoded), or a WAV decoded whole. Null with the reason when it cannot play.
std::unique_ptr<Music> OpenMusic(const std::string& path, bool silent, std::string* why) {
    auto bytes = SoundFile::ReadBounded(path, SoundFile::MUSIC.maxFileBytes, why);
    if (!bytes) return nullptr;
    auto music = std::make_unique<Music>();
    music->path = path;
    if (!SoundFile::IsOgg(bytes->data(), bytes->size())) {
        music->whole = SoundFile::Decode(bytes->data(), bytes->size(), SoundFile::MUSIC, why);
        return music->whole ? std::move(music) : nullptr;
    }
    if (!music->vorbis.Open(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), why))
        return nullptr;
    if (silent) return music;  // nobody hears it, so it is not decoded
    music->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(music->vorbis.Channels()),
                                        music->vorbis.Rate(), AUDIO_S16SYS, OUT_CHANNELS, RATE);
    if (!music->convert) {
        *why = std::string("cannot convert its samples (") + SDL_GetError() + ")";
        return nullptr;
    }
    return music;
}

struct Voice {
    const Sound* sound = nullptr;
    std::size_t frame = 0;
    int volume = FULL_VOLUME;
    double endsAt = 0;  // on the engine's clock, when no device plays it
};

struct AudioState {
    bool tried = false;
    bool open = false;
    // No device to hear it (the dummy driver): nothing is decoded or mixed, effects only
    // count as sounding for their length and the music is a switch.
    bool silent = false;
    SDL_AudioDeviceID device = 0;
    std::map<std::string, std::unique_ptr<Sound>> effects;
    Voice voices[VOICES];
    std::unique_ptr<Music> music;
    // A track that broke off mid-play, set aside by the audio thread for the main thread to
    // report and free.
    std::unique_ptr<Music> brokenMusic;
    bool musicPlaying = false;
    int musicVolume = FULL_VOLUME;
    std::vector<int32_t> mix;
};

AudioState& A() {
    static AudioState state;
    return state;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * FULL_VOLUME + 0.5f);
}

// Runs on SDL's audio thread; the main thread changes the state only under the device lock.
void MixCallback(void*, Uint8* stream, int bytes) {
    auto& a = A();
    const int frames = bytes / static_cast<int>(OUT_CHANNELS * sizeof(int16_t));
    a.mix.assign(static_cast<std::size_t>(frames) * OUT_CHANNELS, 0);
    for (Voice& v : a.voices) {
        if (!v.sound) continue;
        const std::size_t total = v.sound->Frames();
        int i = 0;
        for (; i < frames && v.frame < total; ++i, ++v.frame) Add(&a.mix[i * 2], *v.sound, v.frame, v.volume);
        if (v.frame >= total) v.sound = nullptr;
    }
    if (a.music && a.musicPlaying && !a.music->MixInto(a.mix.data(), frames, a.musicVolume))
        a.brokenMusic = std::move(a.music);
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (std::size_t i = 0; i < a.mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(a.mix[i], -32768, 32767));
}

struct DeviceLock {
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    SDL_AudioDeviceID device_;
};

bool OpenDevice(std::string* reason) {
    auto& a = A();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        // Mixing into a driver that throws the samples away would keep a thread busy for nothing.
        a.silent = true;
        return true;
    }
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = OUT_CHANNELS;
    want.samples = 1024;
    want.callback = MixCallback;
    a.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!a.device) {
        *reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(a.device, 0);
    return true;
}

const Sound* Effect(const std::string& name) {
    auto& a = A();
    auto it = a.effects.find(name);
    if (it != a.effects.end()) return it->second.get();
    std::unique_ptr<Sound> sound;
    if (auto path = Resources::ResolvePath(name, kSoundExtensions)) {
        std::string why;
        if (auto decoded = SoundFile::DecodeFile(*path, SoundFile::EFFECT, &why))
            sound = std::make_unique<Sound>(std::move(*decoded));
        else
            Log::Write("Audio: cannot play " + *path + ": " + why);
    } else {
        Log::Write("Audio: missing sound \"" + name + "\"");
    }
    // A missing or refused sound is remembered too, so it is reported once, not on every play.
    return (a.effects[name] = std::move(sound)).get();
}

// The audio thread cannot write the log; the main thread tells of a track that broke off at
// its next call, and the game plays on without music.
void ReportBrokenMusic() {
    auto& a = A();
    if (!a.device) return;
    std::unique_ptr<Music> broken;
    {
        DeviceLock lock(a.device);
        if (!a.brokenMusic) return;
        broken = std::move(a.brokenMusic);
        a.musicPlaying = false;
    }
    Log::Write("Audio: the music stopped, " + broken->path + " is damaged (" +
               std::to_string(broken->failure) + ")");
}
}  // namespace

bool Audio::Init() {
    auto& a = A();
    if (a.tried) return a.open;
    a.tried = true;
    std::string reason;
    a.open = OpenDevice(&reason);
    if (!a.open) {
        // Servers and CI machines have no sound card: play into the dummy driver rather than fail.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string again;
        a.open = OpenDevice(&again);
        Log::Write(a.open ? "Audio: no sound device (" + reason + "), playing silently"
                          : "Audio: no sound device (" + reason + "), sound is off");
    }
    return a.open;
}

void Audio::Shutdown() {
    auto& a = A();
    if (a.device) SDL_CloseAudioDevice(a.device);
    a.device = 0;
    for (Voice& v : a.voices) v = Voice{};
    a.effects.clear();
    a.music.reset();
    a.brokenMusic.reset();
    a.musicPlaying = false;
    if (a.open) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.open = false;
    a.silent = false;
    a.tried = false;
}

bool Audio::DeviceOpen() { return A().open; }

bool Audio::Preload(const std::string& name) {
    ReportBrokenMusic();
    if (!Init()) return Resources::Exists(name, kSoundExtensions);
    return Effect(name) != nullptr;
}

bool Audio::PlayEffect(const std::string& name, float volume) {
    if (!Init()) return Resources::Exists(name, kSoundExtensions);
    ReportBrokenMusic();
    const Sound* sound = Effect(name);
    if (!sound) return false;
    auto& a = A();
    DeviceLock lock(a.device);
    const double now = Time::time();
    for (Voice& v : a.voices) {
        const bool busy = a.silent ? v.endsAt > now : v.sound != nullptr;
        if (busy) continue;
        v = Voice{a.silent ? nullptr : sound, 0, MixerVolume(volume), now + Seconds(*sound)};
        return true;
    }
    // Every voice busy: the newest effect is dropped, which a player cannot tell apart.
    return true;
}

int Audio::PlayingEffectCount() {
    auto& a = A();
    if (!a.open) return 0;
    DeviceLock lock(a.device);
    const double now = Time::time();
    return static_cast<int>(std::count_if(std::begin(a.voices), std::end(a.voices), [&](const Voice& v) {
        return a.silent ? v.endsAt > now : v.sound != nullptr;
    }));
}

bool Audio::PlayMusic(const std::string& name, float volume) {
    auto& a = A();
    auto path = Resources::ResolvePath(name, kSoundExtensions);
    if (!path) {
        Log::Write("Audio: missing music \"" + name + "\"");
        return false;
    }
    if (!Init()) {
        a.musicVolume = MixerVolume(volume);
        a.musicPlaying = true;
        return true;
    }
    ReportBrokenMusic();
    std::string why;
    std::unique_ptr<Music> music = OpenMusic(*path, a.silent, &why);
    std::unique_ptr<Music> old;  // freed outside the lock
    {
        DeviceLock lock(a.device);
        old = std::move(a.music);
        a.musicVolume = MixerVolume(volume);
        a.musicPlaying = music != nullptr;
        a.music = std::move(music);
    }
    if (!a.musicPlaying) {
        Log::Write("Audio: cannot play " + *path + ": " + why);
        return false;
    }
    return true;
}

void Audio::StopMusic() {
    ReportBrokenMusic();
    auto& a = A();
    std::unique_ptr<Music> old;
    {
        DeviceLock lock(a.device);
        old = std::move(a.music);
        a.musicPlaying = false;
    }
}

bool Audio::IsMusicPlaying() {
    ReportBrokenMusic();
    return A().musicPlaying;
}

void Audio::SetMusicVolume(float volume) {
    auto& a = A();
    DeviceLock lock(a.device);
    a.musicVolume = MixerVolume(volume);
}

}  // namespace engine
