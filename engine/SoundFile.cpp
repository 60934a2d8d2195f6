/*
 * Turns the bytes of a WAV or Ogg Vorbis file into 16-bit mono or stereo samples at the mixer's
 * rate, or into a refusal with a reason. DecodeFile reads the bytes through ReadBounded, Decode
 * picks a decoder by the first bytes, and both decoders hold the length against the limits before
 * Resample converts the samples. The Vorbis struct wraps libvorbisfile for the whole-file decoder
 * and for VorbisStream, which skips Resample and gives out samples at the file's own rate and
 * channel count. A VorbisStream needs a successful Open before Read or Rewind.
 */
#include "engine/SoundFile.h"

#include <SDL.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {
// Both decoders enforce these bounds. The lower one rules out dividing by a zero rate and caps how
// far resampling can grow a sound: at 1000 Hz one frame becomes about 44.
constexpr int MIN_RATE = 1000;
constexpr int MAX_RATE = 384000;
// Small enough that the casts to Uint8 in Resample lose nothing.
constexpr int MAX_CHANNELS = 8;

// A null why means the caller doesn't want the reason. Success never touches why, so a caller must
// go by the result and not by whether the string is empty.
void Say(std::string* why, const std::string& reason) {
    if (why) *why = reason;
}

std::string Channels(int n) { return std::to_string(n) + (n == 1 ? " channel" : " channels"); }

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters.
// Widening before the shifts keeps a high top byte out of an int's sign bit. The caller makes sure
// four bytes are there.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Output frames for frames at rate, rounded up, so a bound on it holds for the resampler's result.
std::uint64_t FramesAtMixerRate(std::uint64_t frames, int rate) {
    // 100 frames at 48000 Hz: (4410000 + 47999) / 48000 = 92, where plain division gives 91.
    return (frames * SoundFile::RATE + static_cast<std::uint64_t>(rate) - 1) /
           static_cast<std::uint64_t>(rate);
}

// True means refused, with the reason set. A sound of exactly maxFrames passes: for EFFECT 441000
// frames are accepted and 441001 are "longer than 10 s".
bool TooLong(std::uint64_t outFrames, const SoundFile::Limits& limits, std::string* why) {
    if (outFrames <= limits.maxFrames) return false;
    Say(why, "longer than " + std::to_string(limits.maxFrames / SoundFile::RATE) + " s");
    return true;
}

// Converts samples of any format, rate and channel count to 16 bits at the mixer's rate, keeping
// mono as mono and folding more than two channels to stereo. The caller has bounded the length.
bool Resample(const void* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate,
              DecodedSound& out, std::string* why) {
    out.channels = channels == 1 ? 1 : 2;
    // From here on there is no early return, so the one SDL_FreeAudioStream below covers success
    // and failure alike.
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                                 static_cast<Uint8>(out.channels), SoundFile::RATE);
    if (!stream) {
        Say(why, std::string("cannot convert its samples (") + SDL_GetError() + ")");
        return false;
    }
    // The resampler holds back the last few samples even when flushed: silence after the
    // sound pushes them out, and the result is cut back to the sound's true length.
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const std::size_t frames = frameBytes ? bytes / frameBytes : 0;
    // Rounded down, so it can't exceed the rounded-up count the caller checked: 100 frames at
    // 48000 Hz give 91 here and 92 there. The product is formed in 64 bits, since it can pass 32
    // bits.
    const auto wanted = static_cast<std::size_t>(static_cast<std::uint64_t>(frames) * SoundFile::RATE /
                                                 static_cast<std::uint64_t>(rate));
    // Unsigned 8-bit samples rest at 0x80, so zero bytes would be a full negative swing there and
    // not silence. In the other formats used here zero is silence.
    const std::vector<Uint8> silence(frameBytes * 4096, format == AUDIO_U8 ? 0x80 : 0);
    // The order matters: sound, then silence, then flush, so that what stays behind in the
    // resampler is silence. The chain stops at the first call that fails.
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
              SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        // SDL counts in bytes here, while the vector counts 16-bit samples.
        const int available = SDL_AudioStreamAvailable(stream);
        out.samples.resize(static_cast<std::size_t>(available) / sizeof(int16_t));
        ok = SDL_AudioStreamGet(stream, out.samples.data(), available) == available;
        // Frames times channels gives samples. The min only ever cuts: if the stream yielded fewer
        // than wanted, the sound stays short and isn't padded.
        out.samples.resize(std::min(out.samples.size(), wanted * static_cast<std::size_t>(out.channels)));
    }
    SDL_FreeAudioStream(stream);
    if (!ok) Say(why, std::string("cannot convert its samples (") + SDL_GetError() + ")");
    return ok;
}

// --- WAV --------------------------------------------------------------------------------------

bool IsWav(const std::uint8_t* data, std::size_t size) {
    // Bytes 4 to 7 hold the size the file claims for itself, and nothing relies on it. The 12-byte
    // minimum also makes DecodeWav's starting position valid.
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

// Walks the chunks until it has a format and samples, in either order, then checks the format's
// fields against one another before any sample is converted. fmt and samples point into data and
// are not copies.
std::optional<DecodedSound> DecodeWav(const std::uint8_t* data, std::size_t size,
                                      const SoundFile::Limits& limits, std::string* why) {
    const std::uint8_t* fmt = nullptr;
    std::uint32_t fmtSize = 0;
    const std::uint8_t* samples = nullptr;
    std::uint32_t samplesSize = 0;
    // Chunk sizes are checked against the bytes that are there, never allocated as claimed.
    std::size_t pos = 12;
    // The first test keeps the 8-byte chunk header inside the data. The walk ends once both chunks
    // are found, so whatever follows them is not looked at.
    while (pos + 8 <= size && !(fmt && samples)) {
        const std::uint32_t chunk = Le32(data + pos + 4);
        const std::size_t body = pos + 8;
        const bool isData = std::memcmp(data + pos, "data", 4) == 0;
        const bool isFmt = std::memcmp(data + pos, "fmt ", 4) == 0;
        // body is at most size here, so the subtraction can't wrap.
        if (chunk > size - body) {
            if (isData || isFmt) {
                Say(why, "cut off (its " + std::string(isData ? "samples claim " : "format claims ") +
                             std::to_string(chunk) + " bytes, " + std::to_string(size - body) +
                             " are there)");
                return std::nullopt;
            }
            // An oversized chunk of another kind leaves nowhere to go on from. As the loop runs
            // only while a chunk is still wanted, one of the two refusals below follows.
            break;
        }
        if (isFmt) fmt = data + body, fmtSize = chunk;
        if (isData) samples = data + body, samplesSize = chunk;
        // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20 and the
        // next header at 26, not 25. The pad may put pos one past the end, which the loop
        // condition catches.
        pos = body + chunk + (chunk & 1);
    }
    // The fields read below without a further check reach up to byte 15 of the format.
    if (!fmt || fmtSize < 16) {
        Say(why, "a WAV without a format");
        return std::nullopt;
    }
    if (!samples) {
        Say(why, "a WAV without samples");
        return std::nullopt;
    }
    std::uint16_t tag = Le16(fmt);
    const int channels = Le16(fmt + 2);
    const std::uint32_t rate = Le32(fmt + 4);
    const int align = Le16(fmt + 12);
    const int bits = Le16(fmt + 14);
    // Needs 26 bytes because the kind sits at bytes 24 and 25. A shorter extensible format keeps
    // 0xFFFE as its tag and is refused just below.
    if (tag == 0xFFFE && fmtSize >= 26) tag = Le16(fmt + 24);  // the extensible form names its kind inside
    // Tag 1 is integer PCM and 3 is floating point. The accepted widths are whole bytes, so bits /
    // 8 below is exact.
    const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = tag == 3 && bits == 32;
    if (!pcm && !floats) {
        Say(why, "a WAV in an encoding the game does not play (kind " + std::to_string(tag) + ", " +
                     std::to_string(bits) + " bits)");
        return std::nullopt;
    }
    // Stereo at 24 bits must have an align of 2 * 24 / 8 = 6. With at least one channel and 8
    // bits, this also proves align is not zero before the division by it.
    if (channels < 1 || channels > MAX_CHANNELS || rate < MIN_RATE || rate > MAX_RATE ||
        align != channels * bits / 8) {
        Say(why, "a WAV with an impossible format (" + Channels(channels) + " at " + std::to_string(rate) +
                     " Hz, " + std::to_string(align) + " bytes a frame)");
        return std::nullopt;
    }
    // A partial frame at the end is dropped: 10 bytes at 4 bytes a frame make 2 frames, and only 8
    // bytes are converted.
    const std::uint64_t frames = samplesSize / static_cast<std::uint32_t>(align);
    if (frames == 0) {
        Say(why, "a WAV without samples");
        return std::nullopt;
    }
    // Must come before the widening and resampling, whose buffers grow with the length.
    if (TooLong(FramesAtMixerRate(frames, static_cast<int>(rate)), limits, why)) return std::nullopt;
    const std::size_t bytes = static_cast<std::size_t>(frames) * static_cast<std::size_t>(align);
    DecodedSound sound;
    bool ok = false;
    if (bits == 24) {
        // SDL has no 24-bit format: widen to 32.
        std::vector<std::int32_t> wide(bytes / 3);
        for (std::size_t i = 0; i < wide.size(); ++i) {
            const std::uint8_t* s = samples + i * 3;
            // The sample fills the top three bytes, so its sign bit lands in bit 31 and the
            // loudness scale is kept: FF FF FF (-1) becomes 0xFFFFFF00 (-256 of a range 256 times
            // as wide).
            wide[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(s[0]) << 8 |
                                                static_cast<std::uint32_t>(s[1]) << 16 |
                                                static_cast<std::uint32_t>(s[2]) << 24);
        }
        ok = Resample(wide.data(), wide.size() * 4, AUDIO_S32LSB, channels, static_cast<int>(rate), sound,
                      why);
    } else {
        // WAV data is little-endian whatever the host, hence the LSB formats. The last case can
        // only be 32-bit integers, as other widths were refused or widened.
        const SDL_AudioFormat format = floats       ? AUDIO_F32LSB
                                       : bits == 8  ? AUDIO_U8
                                       : bits == 16 ? AUDIO_S16LSB
                                                    : AUDIO_S32LSB;
        ok = Resample(samples, bytes, format, channels, static_cast<int>(rate), sound, why);
    }
    if (!ok) return std::nullopt;
    return sound;
}

// --- Ogg Vorbis -------------------------------------------------------------------------------

struct MemoryReader {
    // pos never exceeds size. ReadMemory and SeekMemory both keep this, and ReadMemory's
    // subtraction depends on it.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
};

// Works like fread: whole items only, and the result counts items, not bytes. With 10 bytes left,
// a request for 5 items of 4 copies 8 bytes and returns 2; 0 tells the decoder the data has ended.
std::size_t ReadMemory(void* buffer, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (m->size - m->pos) / size);
    std::memcpy(buffer, m->data + m->pos, items * size);
    m->pos += items * size;
    return items;
}
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryReader*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                  : static_cast<ogg_int64_t>(m->size);
    // Compared this way round so that base + offset is computed only when it is in range. With
    // size 100 and pos 40, SEEK_CUR accepts -40 to 60; landing exactly on the end is allowed, as
    // vorbisfile seeks there to find the length. A refused seek leaves pos alone.
    if (offset < -base || offset > static_cast<ogg_int64_t>(m->size) - base) return -1;
    m->pos = static_cast<std::size_t>(base + offset);
    return 0;
}
long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }
// No close callback, because the decoder doesn't own the bytes. The seek and tell callbacks make
// the stream seekable, which the total length and Rewind need.
const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};

// An open Vorbis decoder over bytes that outlive it.
struct Vorbis {
    // The decoder keeps a pointer to this member, so a Vorbis must stay where it is once opened.
    MemoryReader reader;
    OggVorbis_File file{};
    // Tells the destructor whether file needs clearing. It stays true when a later check in Open
    // fails, so that the decoder is still released.
    bool open = false;
    int channels = 0;
    int rate = 0;
    std::int64_t totalFrames = 0;

    // Meant for a fresh object: VorbisStream::Open makes a new one each time. The format checks
    // give callers a nonzero channel count and rate to divide by.
    bool Open(const std::uint8_t* data, std::size_t size, std::string* why) {
        if (!SoundFile::CheckOggPages(data, size, why)) return false;
        reader = MemoryReader{data, size, 0};
        if (const int code = ov_open_callbacks(&reader, &file, nullptr, 0, kMemoryCallbacks); code != 0) {
            Say(why, "not a Vorbis stream (" + std::to_string(code) + ")");
            return false;
        }
        open = true;
        const vorbis_info* info = ov_info(&file, -1);
        if (!info || info->channels < 1 || info->channels > MAX_CHANNELS || info->rate < MIN_RATE ||
            info->rate > MAX_RATE) {
            Say(why, info ? "a Vorbis stream with an impossible format (" + Channels(info->channels) +
                                " at " + std::to_string(info->rate) + " Hz)"
                          : "a Vorbis stream without a format");
            return false;
        }
        channels = info->channels;
        rate = static_cast<int>(info->rate);
        totalFrames = ov_pcm_total(&file, -1);
        if (totalFrames < 0) {
            Say(why, "a Vorbis stream of unknown length");
            return false;
        }
        return true;
    }
    // Returns bytes, often fewer than asked for, so callers must loop until 0. Negative values
    // other than a hole are passed on as errors.
    long Read(char* buffer, int bytes) {
        int section = 0;
        while (true) {
            // Host byte order, 2 bytes a sample, signed: this matches the AUDIO_S16SYS that
            // DecodeVorbis gives to Resample.
            const long got = ov_read(&file, buffer, bytes, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            if (got != OV_HOLE) return got;  // a hole is a skipped page: read on
        }
    }
    ~Vorbis() {
        if (open) ov_clear(&file);
    }
};

// Gathers the whole sound at the file's rate and resamples it in one go, so the silence Resample
// appends comes only at the true end.
std::optional<DecodedSound> DecodeVorbis(const std::uint8_t* data, std::size_t size,
                                         const SoundFile::Limits& limits, std::string* why) {
    Vorbis vorbis;
    if (!vorbis.Open(data, size, why)) return std::nullopt;
    // The length the last page claims is a first answer; the count while decoding is the real one,
    // since a page can claim less than the packets before it hold.
    if (TooLong(FramesAtMixerRate(static_cast<std::uint64_t>(vorbis.totalFrames), vorbis.rate), limits, why))
        return std::nullopt;
    std::vector<int16_t> pcm;
    std::vector<char> buffer(16384);
    const auto perFrame = static_cast<std::size_t>(vorbis.channels);
    while (true) {
        const long got = vorbis.Read(buffer.data(), static_cast<int>(buffer.size()));
        if (got < 0) {
            Say(why, "damaged Vorbis data (" + std::to_string(got) + ")");
            return std::nullopt;
        }
        if (got == 0) break;
        const auto* from = reinterpret_cast<const int16_t*>(buffer.data());
        // got counts bytes: 4096 of them are 2048 samples, or 1024 stereo frames.
        pcm.insert(pcm.end(), from, from + got / 2);
        // Checked after each block, so pcm can pass the limit by no more than one 16384-byte
        // buffer.
        if (TooLong(FramesAtMixerRate(pcm.size() / perFrame, vorbis.rate), limits, why)) return std::nullopt;
    }
    if (pcm.size() < perFrame) {
        Say(why, "a Vorbis stream without samples");
        return std::nullopt;
    }
    DecodedSound sound;
    if (!Resample(pcm.data(), pcm.size() * sizeof(int16_t), AUDIO_S16SYS, vorbis.channels, vorbis.rate, sound,
                  why))
        return std::nullopt;
    return sound;
}
}  // namespace

bool SoundFile::IsOgg(const std::uint8_t* data, std::size_t size) {
    return size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

// Lets libogg split the bytes into pages and verify their check sums, without decoding any packet.
// serial and ended describe the page before the current one, which is what each new page is judged
// against.
bool SoundFile::CheckOggPages(const std::uint8_t* data, std::size_t size, std::string* why) {
    if (!IsOgg(data, size)) {
        Say(why, "not an Ogg file");
        return false;
    }
    ogg_sync_state sync;
    // Cleared after the loop, which is why problems inside it set a string or break and don't
    // return.
    ogg_sync_init(&sync);
    constexpr std::size_t CHUNK = 65536;
    std::size_t fed = 0;
    long pages = 0;
    int serial = 0;
    bool ended = false;
    std::string problem;
    while (problem.empty()) {
        ogg_page page;
        // 1 is a whole page, 0 asks for more bytes, and a negative result means bytes were
        // skipped.
        const int got = ogg_sync_pageout(&sync, &page);
        if (got < 0) {
            // Bytes skipped: a page whose check sum fails, or something between pages.
            problem = "damaged (page " + std::to_string(pages + 1) + " does not check)";
        } else if (got == 1) {
            ++pages;
            const bool first = ogg_page_bos(&page) != 0;
            const int pageSerial = ogg_page_serialno(&page);
            // A Vorbis stream's first page starts with the packet type 1 and "vorbis"; the length
            // is tested before those 7 bytes are read. The order of the cases matters, since only
            // the first match is reported. A stream that starts after the previous one's last page
            // passes, while one that starts earlier is refused.
            if (first && (page.body_len < 7 || std::memcmp(page.body, "\x01vorbis", 7) != 0))
                problem = "an Ogg file that is not Vorbis";
            else if (pages == 1 && !first)
                problem = "damaged (it does not begin a stream)";
            else if (ended && !first)
                problem = "damaged (pages after its end)";
            else if (!ended && first && pages > 1)
                problem = "damaged (a second stream starts before the first ends)";
            else if (!first && pageSerial != serial)
                problem = "damaged (a page of another stream)";
            // One stream after another is allowed (a chained file), each whole.
            serial = pageSerial;
            // Must be set after the checks above, which need the previous page's value. One page
            // can be both first and last.
            ended = ogg_page_eos(&page) != 0;
        } else if (fed < size) {
            // Fed only when libogg has no whole page left, so the sync buffer needn't hold the
            // whole file.
            const std::size_t n = std::min(CHUNK, size - fed);
            char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
            if (!buffer) {
                problem = "cannot be read";
                break;
            }
            std::memcpy(buffer, data + fed, n);
            ogg_sync_wrote(&sync, static_cast<long>(n));
            fed += n;
        } else {
            // All bytes are fed and no page is left. Unconsumed bytes are the start of a page that
            // never finished; otherwise the file ends on a page boundary and only the end mark can
            // show that the stream is complete.
            if (sync.fill > sync.returned)
                problem = "cut off (its last page is incomplete)";
            else if (!ended)
                problem = "cut off (it stops before its end)";
            break;
        }
    }
    ogg_sync_clear(&sync);
    if (!problem.empty()) {
        Say(why, problem);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> SoundFile::ReadBounded(const std::string& path,
                                                                std::uint64_t maxBytes, std::string* why) {
    // A pipe or a device under a sound's name would block or never end; a phone's packaged
    // assets are not on the disk at all, and SDL finds them.
    std::error_code ec;
    // The overload with ec reports an error and doesn't throw. On an error or a missing path the
    // test is passed over and SDL decides whether the file can be opened.
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Say(why, "not a plain file");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Say(why, std::string("cannot be opened (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const Sint64 size = SDL_RWsize(rw);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (size < 0) {
        Say(why, "cannot be read");
    } else if (static_cast<std::uint64_t>(size) > maxBytes) {
        Say(why, std::to_string(size) + " bytes, larger than a sound of the game can be (" +
                     std::to_string(maxBytes) + ")");
    } else {
        // An empty file gives an empty vector, not nullopt; Decode then refuses it as not a sound.
        bytes.emplace(static_cast<std::size_t>(size));
        if (size > 0 && SDL_RWread(rw, bytes->data(), 1, static_cast<std::size_t>(size)) !=
                            static_cast<std::size_t>(size)) {
            // A short read counts as a failure, so a partly filled buffer is never returned.
            Say(why, "cannot be read");
            bytes.reset();
        }
    }
    SDL_RWclose(rw);
    return bytes;
}

std::optional<DecodedSound> SoundFile::Decode(const std::uint8_t* data, std::size_t size,
                                              const Limits& limits, std::string* why) {
    // Repeats ReadBounded's limit for callers that bring their own bytes.
    if (size > limits.maxFileBytes) {
        Say(why, std::to_string(size) + " bytes, larger than a sound of the game can be");
        return std::nullopt;
    }
    if (IsOgg(data, size)) return DecodeVorbis(data, size, limits, why);
    if (IsWav(data, size)) return DecodeWav(data, size, limits, why);
    Say(why, "not a sound (neither Ogg Vorbis nor WAV)");
    return std::nullopt;
}

std::optional<DecodedSound> SoundFile::DecodeFile(const std::string& path, const Limits& limits,
                                                  std::string* why) {
    const auto bytes = ReadBounded(path, limits.maxFileBytes, why);
    if (!bytes) return std::nullopt;
    return Decode(bytes->data(), bytes->size(), limits, why);
}

// --- The music's stream -----------------------------------------------------------------------

struct VorbisStream::Impl {
    // Keeps the compressed bytes alive for the decoder, which only points at them. Declared before
    // vorbis so that it is destroyed after it.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    Vorbis vorbis;
};

// impl_ is never null, so the getters give 0 before Open.
VorbisStream::VorbisStream() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
VorbisStream::~VorbisStream() = default;

bool VorbisStream::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string* why) {
    // Drops the previous stream even if this Open then fails, and gives the decoder a fresh state
    // on the heap, where its address stays fixed.
    impl_ = std::make_unique<Impl>();
    impl_->bytes = std::move(bytes);
    if (!impl_->bytes) {
        Say(why, "no bytes");
        return false;
    }
    return impl_->vorbis.Open(impl_->bytes->data(), impl_->bytes->size(), why);
}

int VorbisStream::Channels() const { return impl_->vorbis.channels; }
int VorbisStream::Rate() const { return impl_->vorbis.rate; }
std::int64_t VorbisStream::TotalFrames() const { return impl_->vorbis.totalFrames; }
long VorbisStream::Read(char* buffer, int bytes) { return impl_->vorbis.Read(buffer, bytes); }
// Seeks to frame 0 in the open decoder, so looping the music doesn't repeat the page check.
bool VorbisStream::Rewind() { return ov_pcm_seek(&impl_->vorbis.file, 0) == 0; }

}  // namespace engine
