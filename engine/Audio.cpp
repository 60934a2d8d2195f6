#include "engine/Audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr int RATE = 44100;
constexpr int OUT_CHANNELS = 2;
constexpr int VOICES = 16;
constexpr int FULL_VOLUME = 128;

const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};

// A sound decoded whole at the output rate, mono or stereo, kept as short as it came.
struct Sound {
    std::vector<int16_t> samples;
    int channels = 1;
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / RATE; }
};

// Converts samples of any format, rate and channel count to 16 bits at the output rate,
// keeping mono as mono and folding more than two channels to stereo.
bool Resample(const void* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate,
              Sound& out) {
    out.channels = channels == 1 ? 1 : 2;
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                                 static_cast<Uint8>(out.channels), RATE);
    if (!stream) return false;
    // The resampler holds back the last few samples even when flushed: silence after the
    // sound pushes them out, and the result is cut back to the sound's true length.
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const std::size_t frames = frameBytes ? bytes / frameBytes : 0;
    const auto wanted =
        static_cast<std::size_t>(static_cast<uint64_t>(frames) * RATE / static_cast<uint64_t>(rate));
    const std::vector<Uint8> silence(frameBytes * 4096, format == AUDIO_U8 ? 0x80 : 0);
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
              SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        const int available = SDL_AudioStreamAvailable(stream);
        out.samples.resize(static_cast<std::size_t>(available) / sizeof(int16_t));
        ok = SDL_AudioStreamGet(stream, out.samples.data(), available) == available;
        out.samples.resize(std::min(out.samples.size(), wanted * static_cast<std::size_t>(out.channels)));
    }
    SDL_FreeAudioStream(stream);
    return ok;
}

// Vorbis reads through SDL's files, so a phone's packaged assets play like files on a disk.
std::size_t ReadRw(void* buffer, std::size_t size, std::size_t count, void* rw) {
    return SDL_RWread(static_cast<SDL_RWops*>(rw), buffer, size, count);
}
int SeekRw(void* rw, ogg_int64_t offset, int whence) {
    return SDL_RWseek(static_cast<SDL_RWops*>(rw), offset, whence) < 0 ? -1 : 0;
}
int CloseRw(void* rw) { return SDL_RWclose(static_cast<SDL_RWops*>(rw)); }
long TellRw(void* rw) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(rw))); }
const ov_callbacks kRwCallbacks = {ReadRw, SeekRw, CloseRw, TellRw};

bool IsVorbis(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

// A Vorbis file opened for reading; it owns the SDL file from then on.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    int channels = 0;
    int rate = 0;

    bool Open(const std::string& path) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return false;
        if (ov_open_callbacks(rw, &file, nullptr, 0, kRwCallbacks) != 0) {
            SDL_RWclose(rw);
            return false;
        }
        open = true;
        const vorbis_info* info = ov_info(&file, -1);
        if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 || info->rate > 384000)
            return false;
        channels = info->channels;
        rate = static_cast<int>(info->rate);
        return true;
    }
    // Decoded bytes into buffer: 0 at the end, negative on damaged data.
    long Read(char* buffer, int bytes) {
        int section = 0;
        while (true) {
            const long got = ov_read(&file, buffer, bytes, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            if (got != OV_HOLE) return got;  // a hole is a skipped page: read on
        }
    }
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
};

// The whole of a sound file at the output rate: an effect, or a short WAV used as music.
std::unique_ptr<Sound> Decode(const std::string& path) {
    auto sound = std::make_unique<Sound>();
    if (IsVorbis(path)) {
        VorbisFile vorbis;
        if (!vorbis.Open(path)) return nullptr;
        std::vector<int16_t> pcm;
        std::vector<char> buffer(16384);
        while (true) {
            const long got = vorbis.Read(buffer.data(), static_cast<int>(buffer.size()));
            if (got < 0) return nullptr;
            if (got == 0) break;
            const auto* from = reinterpret_cast<const int16_t*>(buffer.data());
            pcm.insert(pcm.end(), from, from + got / 2);
            // Effects are a few seconds; a longer one would be music loaded the wrong way.
            if (pcm.size() > static_cast<std::size_t>(RATE) * 2 * 60) return nullptr;
        }
        if (!Resample(pcm.data(), pcm.size() * sizeof(int16_t), AUDIO_S16SYS, vorbis.channels, vorbis.rate,
                      *sound))
            return nullptr;
        return sound;
    }
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, &wav, &data, &length)) return nullptr;
    const bool ok = wav.channels >= 1 && Resample(data, length, wav.format, wav.channels, wav.freq, *sound);
    SDL_FreeWAV(data);
    return ok ? std::move(sound) : nullptr;
}

// The music: a Vorbis file decoded a little at a time as it plays (a looping track
// decoded whole would hold minutes of samples), or a short WAV held whole.
struct Music {
    std::unique_ptr<VorbisFile> vorbis;
    SDL_AudioStream* convert = nullptr;
    std::unique_ptr<Sound> whole;
    std::size_t frame = 0;
    bool failed = false;

    ~Music() {
        if (convert) SDL_FreeAudioStream(convert);
    }

    // Adds frames of music at volume to mix (stereo); false once it cannot go on.
    bool MixInto(int32_t* mix, int frames, int volume) {
        if (failed) return false;
        if (whole) {
            const std::size_t total = whole->Frames();
            if (total == 0) return false;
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
                    return Fail();
                for (int i = 0; i < take * OUT_CHANNELS; ++i)
                    mix[done * 2 + i] += chunk[i] * volume / FULL_VOLUME;
                done += take;
                continue;
            }
            char raw[8192];
            const long got = vorbis->Read(raw, sizeof raw);
            if (got < 0) return Fail();
            if (got == 0) {
                // The end: round again from the top. A track that ends again at once has no samples.
                if (++emptyRounds > 1 || ov_pcm_seek(&vorbis->file, 0) != 0) return Fail();
                continue;
            }
            emptyRounds = 0;
            if (SDL_AudioStreamPut(convert, raw, static_cast<int>(got)) != 0) return Fail();
        }
        return true;
    }

    bool Fail() {
        failed = true;
        return false;
    }

    static void Add(int32_t* out, const Sound& sound, std::size_t frame, int volume) {
        if (sound.channels == 1) {
            const int32_t s = sound.samples[frame] * volume / FULL_VOLUME;
            out[0] += s, out[1] += s;
        } else {
            out[0] += sound.samples[frame * 2] * volume / FULL_VOLUME;
            out[1] += sound.samples[frame * 2 + 1] * volume / FULL_VOLUME;
        }
    }
};

std::unique_ptr<Music> OpenMusic(const std::string& path) {
    auto music = std::make_unique<Music>();
    if (!IsVorbis(path)) {
        music->whole = Decode(path);
        return music->whole ? std::move(music) : nullptr;
    }
    music->vorbis = std::make_unique<VorbisFile>();
    if (!music->vorbis->Open(path)) return nullptr;
    music->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(music->vorbis->channels),
                                        music->vorbis->rate, AUDIO_S16SYS, OUT_CHANNELS, RATE);
    return music->convert ? std::move(music) : nullptr;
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
        for (; i < frames && v.frame < total; ++i, ++v.frame)
            Music::Add(&a.mix[i * 2], *v.sound, v.frame, v.volume);
        if (v.frame >= total) v.sound = nullptr;
    }
    if (a.music && a.musicPlaying && !a.music->MixInto(a.mix.data(), frames, a.musicVolume)) a.music.reset();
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
        sound = Decode(*path);
        if (!sound) Log::Write("Audio: cannot decode " + *path);
    } else {
        Log::Write("Audio: missing sound \"" + name + "\"");
    }
    // A missing sound is remembered too, so it is reported once, not on every play.
    return (a.effects[name] = std::move(sound)).get();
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
    a.musicPlaying = false;
    if (a.open) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.open = false;
    a.silent = false;
    a.tried = false;
}

bool Audio::DeviceOpen() { return A().open; }

bool Audio::Preload(const std::string& name) {
    if (!Init()) return Resources::Exists(name, kSoundExtensions);
    return Effect(name) != nullptr;
}

bool Audio::PlayEffect(const std::string& name, float volume) {
    if (!Init()) return Resources::Exists(name, kSoundExtensions);
    const Sound* sound = Effect(name);
    if (!sound) return false;
    auto& a = A();
    DeviceLock lock(a.device);
    const double now = Time::time();
    for (Voice& v : a.voices) {
        const bool busy = a.silent ? v.endsAt > now : v.sound != nullptr;
        if (busy) continue;
        v = Voice{a.silent ? nullptr : sound, 0, MixerVolume(volume), now + sound->Seconds()};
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
    std::unique_ptr<Music> music;
    if (a.silent) {
        // Nobody hears it, so it is not decoded; a file that could not play is still refused.
        VorbisFile probe;
        if (IsVorbis(*path) ? probe.Open(*path) : Decode(*path) != nullptr) music = std::make_unique<Music>();
    } else {
        music = OpenMusic(*path);
    }
    std::unique_ptr<Music> old;  // freed outside the lock
    {
        DeviceLock lock(a.device);
        old = std::move(a.music);
        a.musicVolume = MixerVolume(volume);
        a.musicPlaying = music != nullptr;
        a.music = std::move(music);
    }
    if (!a.musicPlaying) {
        Log::Write("Audio: cannot decode " + *path);
        return false;
    }
    return true;
}

void Audio::StopMusic() {
    auto& a = A();
    std::unique_ptr<Music> old;
    {
        DeviceLock lock(a.device);
        old = std::move(a.music);
        a.musicPlaying = false;
    }
}

bool Audio::IsMusicPlaying() { return A().musicPlaying; }

void Audio::SetMusicVolume(float volume) {
    auto& a = A();
    DeviceLock lock(a.device);
    a.musicVolume = MixerVolume(volume);
}

}  // namespace engine
