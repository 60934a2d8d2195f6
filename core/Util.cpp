#include "core/Util.h"

#include <chrono>

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 rng(
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return rng;
}
}  // namespace

std::mt19937_64& Util::Rng() { return Generator(); }

void Util::Seed(uint64_t seed) { Generator().seed(seed); }

int32_t Util::Next(int32_t range) {
    if (range <= 0) return 0;
    // Lemire's nearly divisionless draw, written out rather than left to the standard library's
    // uniform distribution, whose algorithm differs from one library to another: a seed (a
    // daily deal's, a --seed run's) then deals the same board in the browser as on the desktop.
    // It is the draw libstdc++ makes for a 64-bit generator, so its boards are unchanged.
    const uint64_t bound = static_cast<uint64_t>(range);
    auto draw = [bound](uint64_t& low) {
        const uint64_t x = Generator()();
        const uint64_t xLow = x & 0xffffffffu;
        const uint64_t xHigh = x >> 32;
        // The 128-bit product of x and bound (bound < 2^31) in two 64-bit halves.
        const uint64_t lowPart = xLow * bound;
        const uint64_t highPart = xHigh * bound + (lowPart >> 32);
        low = (highPart << 32) | (lowPart & 0xffffffffu);
        return highPart >> 32;
    };
    uint64_t low = 0;
    uint64_t result = draw(low);
    if (low < bound) {
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) result = draw(low);
    }
    return static_cast<int32_t>(result);
}

std::vector<uint8_t> Util::CopyStream(std::istream& inputStream) {
    std::vector<uint8_t> out;
    char buffer[4096];
    while (true) {
        inputStream.read(buffer, sizeof buffer);
        // A short read sets failbit, so the count decides: 5000 bytes arrive as 4096, then 904,
        // then 0.
        std::streamsize got = inputStream.gcount();
        if (got <= 0) break;
        out.insert(out.end(), buffer, buffer + got);
    }
    return out;
}
