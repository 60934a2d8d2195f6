/*
 * Tests decoding of WAV and Ogg Vorbis bytes, size-bounded file reading, and how the mixer reacts
 * to files it refuses. Sound data is either built in memory or loaded from the shipped files and
 * altered by helpers that work on copies, so one loaded file can feed several cases. The decoding
 * tests run tables of bytes against an expected reason or frame count. The last test points the
 * shared resource root at a scratch folder and puts the old root back at its end.
 */
#include "engine/SoundFile.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/support/ScratchFolder.h"

using namespace engine;

namespace {
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, not an error.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Shipped(const std::string& name) {
    return ReadAll(std::string(TESSERA_SOURCE_DIR) + "/resources/sounds/" + name);
}

// Writes v low byte first, as WAV and Ogg store their numbers: 44100 (0xAC44) becomes 44 AC 00 00.
// The four bytes from at must already exist, since nothing here grows the vector.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Append32(Bytes& b, std::uint32_t v) {
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}
void Append16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void AppendId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

// The defaults are 16-bit mono PCM. The cases fill this by position, as in {3, 2, 44100, 32} for
// stereo floats, so the field order matters.
struct WavFormat {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
};

// A WAV of `dataBytes` bytes of silence whose data chunk claims `claimed` bytes (the true size by default).
Bytes Wav(WavFormat f, std::uint32_t dataBytes, std::int64_t claimed = -1) {
    Bytes b;
    AppendId(b, "RIFF");
    // Holds the place of the RIFF size, which is written last, once the full length is known.
    Append32(b, 0);
    AppendId(b, "WAVE");
    AppendId(b, "fmt ");
    Append32(b, 16);
    Append16(b, f.tag);
    Append16(b, f.channels);
    Append32(b, f.rate);
    // Bytes in one frame: 2 channels of 32 bits give 8. The division drops fractions, so 4-bit
    // mono gives 0.
    const auto align = static_cast<std::uint16_t>(f.channels * f.bits / 8);
    Append32(b, f.rate * align);
    Append16(b, align);
    Append16(b, f.bits);
    AppendId(b, "data");
    // The claim is 64 bits wide so that 0xFFFFFFF0 stays positive and is not taken for the -1
    // default. It changes the header alone; dataBytes still sets how much follows.
    Append32(b, claimed < 0 ? dataBytes : static_cast<std::uint32_t>(claimed));
    // 8-bit WAV samples are unsigned with their middle at 0x80, while the wider formats are silent
    // at zero.
    b.resize(b.size() + dataBytes, f.bits == 8 ? 0x80 : 0);
    // The RIFF size leaves out the first 8 bytes: 39 data bytes after the 44-byte header make 83,
    // stored as 75.
    Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

// The Ogg file with every page's check sum made right again after an edit.
void Reseal(Bytes& b) {
    std::size_t at = 0;
    // A page is 27 fixed bytes, a table of segment lengths whose count is byte 26, then the body,
    // whose size is the sum of that table. One segment of 30 bytes makes a page of 27 + 1 + 30 =
    // 58 bytes.
    while (at + 27 <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0) {
        const std::size_t segments = b[at + 26];
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        ogg_page page{&b[at], static_cast<long>(27 + segments), &b[at + 27 + segments],
                      static_cast<long>(body)};
        // The page struct points into b, so the new check sum lands directly in the vector.
        ogg_page_checksum_set(&page);
        at += 27 + segments + body;
    }
}

// The Vorbis stream's rate, in its first packet, changed to rate.
Bytes Relabelled(Bytes b, std::uint32_t rate, bool reseal) {
    // The first packet starts after the page header and its segment table. The rate lies 12 bytes
    // in, behind the packet type (1), "vorbis" (6), the version (4) and the channel count (1).
    Put32(b, 27 + b[26] + 12, rate);
    if (reseal) Reseal(b);
    return b;
}

// Page `index` with its stream number changed, or, with at, one byte of its body.
Bytes Reserialled(Bytes b, std::size_t index, std::size_t at = 0) {
    std::size_t page = 0;
    // Walks over whole pages to reach the start of the wanted one; index must name a page that
    // exists.
    for (std::size_t i = 0; i < index; ++i) {
        std::size_t body = 0;
        for (std::size_t k = 0; k < b[page + 26]; ++k) body += b[page + 27 + k];
        page += 27 + b[page + 26] + body;
    }
    // at counts from the start of the page, header included, so 28 is the first body byte when the
    // segment table has one entry. Zero picks the low byte of the stream number at 14 instead.
    if (at)
        b[page + at] ^= 0x20;
    else
        b[page + 14] ^= 1;
    // With valid check sums the decoder gets past the damage check and meets the fault the case is
    // about.
    Reseal(b);
    return b;
}

Bytes Cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
}  // namespace

// Every file here is refused quickly and cheaply, with the reason, whatever its header claims:
// sizes and rates are checked against the bytes that are there, and the length is bounded at the
// mixer's rate, so a slow rate cannot turn a few bytes into minutes of samples.
TEST(SoundFile, RefusesDamagedTruncatedHugeAndForeignFiles) {
    const Bytes click = Shipped("button_click.ogg");
    const Bytes music = Shipped("music_loop.ogg");
    Bytes flipped = music;
    // One bit changes and the page is not resealed, so its check sum no longer matches.
    flipped[flipped.size() / 2] ^= 0x40;
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // The reason must appear within the decoder's message. At 1000 Hz, 11000 bytes of 8-bit mono
    // last 11 s, just over the limit. The first Vorbis packet is 30 bytes long, so cutting at 27 +
    // segments + 30 ends the file exactly where its first page ends.
    const Case cases[] = {
        {"empty", {}, "not a sound"},
        {"text", Text("hello, this is not a sound"), "not a sound"},
        {"a picture", Text("\x89PNG\r\n\x1a\n0000000000000000"), "not a sound"},
        {"a WAV of 83 bytes claiming 1 Hz", Wav({1, 1, 1, 16}, 39), "impossible format"},
        {"a WAV at 1000 Hz of 11 s", Wav({1, 1, 1000, 8}, 11000), "longer than 10 s"},
        {"a WAV whose samples claim 4 GB", Wav({}, 64, 0xFFFFFFF0u), "cut off"},
        {"a WAV cut off in its samples", Cut(Wav({}, 4000), 2000), "cut off"},
        {"a WAV cut off in its header", Cut(Wav({}, 4000), 30), "cut off"},
        {"a WAV without samples", Wav({}, 0), "without samples"},
        {"a compressed WAV", Wav({2, 1, 44100, 4}, 64), "encoding"},
        {"a WAV with 0 channels", Wav({1, 0, 44100, 16}, 64), "impossible format"},
        {"a WAV with 200 channels", Wav({1, 200, 44100, 16}, 4000), "impossible format"},
        {"an .ogg relabelled 1000 Hz", Relabelled(music, 1000, true), "longer than 10 s"},
        {"an .ogg relabelled 1 Hz", Relabelled(click, 1, true), "impossible format"},
        {"an .ogg edited without its check sums", Relabelled(click, 1000, false), "damaged"},
        {"an .ogg with a byte changed", flipped, "damaged"},
        {"an .ogg cut off mid-page", Cut(click, click.size() - 100), "cut off"},
        {"an .ogg cut off at a page", Cut(click, 27 + click[26] + 30u), "cut off"},
        {"an Ogg file's first bytes only", Text("OggS"), "cut off"},
        {"an .ogg with a page of another stream", Reserialled(click, 1), "another stream"},
        {"an .ogg whose first page is not Vorbis", Reserialled(click, 0, 28), "not Vorbis"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(SoundFile::Decode(c.bytes.data(), c.bytes.size(), SoundFile::EFFECT, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

// The formats a WAV really comes in, and the shipped effects, at the mixer's rate.
TEST(SoundFile, DecodesEveryPlainFormatAtTheMixerRate) {
    struct Case {
        const char* what;
        Bytes bytes;
        int channels;
        std::size_t frames;
    };
    // Frames are counted after conversion to 44100 Hz: 4410 bytes of 8-bit stereo are 2205 frames
    // at 22050 Hz, or 0.1 s, hence 4410. Likewise 14400 bytes of 24-bit mono are 4800 frames at
    // 48000 Hz, also 0.1 s. Six channels are expected to come out as two.
    const Case cases[] = {
        {"16 bits mono", Wav({1, 1, 44100, 16}, 8820), 1, 4410},
        {"8 bits stereo at 22050 Hz", Wav({1, 2, 22050, 8}, 4410), 2, 4410},
        {"24 bits mono at 48000 Hz", Wav({1, 1, 48000, 24}, 14400), 1, 4410},
        {"32-bit floats stereo", Wav({3, 2, 44100, 32}, 35280), 2, 4410},
        {"32 bits in six channels", Wav({1, 6, 44100, 32}, 24 * 441), 2, 441},
        {"the button's click", Shipped("button_click.ogg"), 1, 2646},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto sound = SoundFile::Decode(c.bytes.data(), c.bytes.size(), SoundFile::EFFECT, &why);
        ASSERT_TRUE(sound) << c.what << ": " << why;
        EXPECT_EQ(sound->channels, c.channels) << c.what;
        // Two frames of slack leave room for rounding when the rate is converted.
        EXPECT_NEAR(static_cast<double>(sound->Frames()), static_cast<double>(c.frames), 2) << c.what;
    }
    for (const char* name : {"level_won.ogg", "level_lost.ogg", "match_clear.ogg", "tile_pick.ogg"}) {
        const Bytes b = Shipped(name);
        std::string why;
        EXPECT_TRUE(SoundFile::Decode(b.data(), b.size(), SoundFile::EFFECT, &why)) << name << ": " << why;
    }
}

TEST(SoundFile, ReadsOnlyPlainFilesOfABoundedSize) {
    const testsupport::ScratchFolder scratch("sound");
    const auto& dir = scratch.Path();
    const std::string big = (dir / "big.wav").string();
    // The temporary stream closes at the end of the statement, so all 5000 bytes are on disk
    // before the file is read.
    std::ofstream(big, std::ios::binary) << std::string(5000, 'x');
    std::string why;
    EXPECT_FALSE(SoundFile::ReadBounded(big, 4096, &why));
    EXPECT_NE(why.find("5000 bytes"), std::string::npos) << why;
    // The limit is inclusive: a file of exactly that many bytes is accepted.
    EXPECT_TRUE(SoundFile::ReadBounded(big, 5000, &why));
    EXPECT_FALSE(SoundFile::ReadBounded(dir.string(), 4096, &why));
    EXPECT_NE(why.find("not a plain file"), std::string::npos) << why;
    EXPECT_FALSE(SoundFile::ReadBounded((dir / "none.wav").string(), 4096, &why));
}

// A refused sound is one log line naming the file, the game plays on, and a damaged music
// track is told, not left silent.
TEST(SoundFile, TheMixerLogsARefusedFileOnceAndPlaysOn) {
    const testsupport::ScratchFolder scratch("sound");
    const auto& dir = scratch.Path();
    // Sound names are given relative to the resource root and without an extension, so the files
    // need this subfolder.
    std::filesystem::create_directories(dir / "sounds");
    const Bytes music = Shipped("music_loop.ogg");
    std::ofstream(dir / "sounds/cut.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(music.data()), static_cast<std::streamsize>(music.size() / 2));
    const Bytes slow = Wav({1, 1, 1, 16}, 39);
    std::ofstream(dir / "sounds/slow.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(slow.data()), static_cast<std::streamsize>(slow.size()));
    const std::string root = Resources::Root();
    Resources::SetRoot(dir.string());
    // Lines left by earlier tests would upset the count below.
    Log::ClearHistory();
    ASSERT_TRUE(Audio::Init());
    EXPECT_FALSE(Audio::PlayMusic("sounds/cut"));
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_TRUE(Log::Contains((dir / "sounds/cut.ogg").string() + ": cut off"));
    EXPECT_FALSE(Audio::PlayEffect("sounds/slow"));
    // The second request fails like the first but must not add another log line.
    EXPECT_FALSE(Audio::PlayEffect("sounds/slow"));
    int lines = 0;
    for (const std::string& line : Log::History()) lines += line.find("slow.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
    Audio::Shutdown();
    // The root is shared by the whole process, so later tests would otherwise look in the scratch
    // folder.
    Resources::SetRoot(root);
}
