#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Samples at the mixer's rate, 16 bits, mono or stereo interleaved.
struct DecodedSound {
    std::vector<int16_t> samples;
    int channels = 1;
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// The game's reader of sound files (Ogg Vorbis and PCM WAV, told apart by their first bytes, not
// their names). Nothing in a file is believed before it is checked against the bytes that are
// really there: a header's sizes, rates and lengths only ever shrink what is read. A file that is
// damaged, truncated, too large or not a sound is refused with the reason, and whatever it claims,
// decoding one costs at most its limits in memory and a bounded amount of work.
class SoundFile {
  public:
    static constexpr int RATE = 44100;

    struct Limits {
        std::uint64_t maxFileBytes;
        // At the mixer's rate, whatever rate the file is in.
        std::uint64_t maxFrames;
    };
    // Effects last a second or three; ten is more than any needs (1.7 MB decoded, stereo).
    static constexpr Limits EFFECT{16u * 1024u * 1024u, 10u * RATE};
    // The music streams from its compressed bytes, held whole; a WAV used as music is decoded whole.
    static constexpr Limits MUSIC{32u * 1024u * 1024u, 120u * RATE};

    // The file's bytes: refused when missing, not a plain file, or larger than maxBytes.
    static std::optional<std::vector<std::uint8_t>> ReadBounded(const std::string& path,
                                                                std::uint64_t maxBytes, std::string* why);

    // The whole sound at the mixer's rate.
    static std::optional<DecodedSound> Decode(const std::uint8_t* data, std::size_t size,
                                              const Limits& limits, std::string* why);
    static std::optional<DecodedSound> DecodeFile(const std::string& path, const Limits& limits,
                                                  std::string* why);

    static bool IsOgg(const std::uint8_t* data, std::size_t size);
    // Every page of an Ogg file whole, in order and checked, the first opening a Vorbis stream and
    // the last closing it. Cheap next to decoding: it is what tells a damaged or cut-off track before
    // a note of it plays, and it keeps the Vorbis decoder from failing opens it cannot clean up.
    static bool CheckOggPages(const std::uint8_t* data, std::size_t size, std::string* why);
};

// A Vorbis stream decoded a little at a time from bytes held in memory (the music).
class VorbisStream {
  public:
    VorbisStream();
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Checks the pages, then opens the stream; false with the reason.
    bool Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string* why);
    int Channels() const;
    int Rate() const;
    // Total frames at the file's rate (known, since the bytes are all there).
    std::int64_t TotalFrames() const;
    // Decoded 16-bit interleaved bytes into buffer: 0 at the end, negative on damaged data.
    long Read(char* buffer, int bytes);
    bool Rewind();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
