// Sound files: effects decoded whole, and the music's stream played round its loop for a while.
// The first byte picks how: bit 0 seals every Ogg page's check sum again after the fuzzer's
// changes (without it nearly every change stops at the page check, and the Vorbis decoder
// behind it is never reached), bit 1 also plays the file as the music's stream.
#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/SoundFile.h"

namespace {
void Reseal(std::vector<uint8_t>& b) {
    std::size_t at = 0;
    while (at + 27 <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0) {
        const std::size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) return;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        if (at + 27 + segments + body > b.size()) return;
        ogg_page page{&b[at], static_cast<long>(27 + segments), b.data() + at + 27 + segments,
                      static_cast<long>(body)};
        ogg_page_checksum_set(&page);
        at += 27 + segments + body;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    auto bytes = std::make_shared<std::vector<uint8_t>>(data + 1, data + size);
    if (mode & 1) Reseal(*bytes);
    std::string why;
    engine::SoundFile::Decode(bytes->data(), bytes->size(), engine::SoundFile::EFFECT, &why);
    if (mode & 2) {
        engine::VorbisStream music;
        if (music.Open(bytes, &why)) {
            char buffer[8192];
            for (int i = 0; i < 64; ++i) {
                const long got = music.Read(buffer, sizeof buffer);
                if (got < 0 || (got == 0 && !music.Rewind())) break;
            }
        }
    }
    return 0;
}
