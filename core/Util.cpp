/*
 * Draws random numbers from one generator, seeded from the clock on first use until Seed resets
 * it, and reads streams into byte arrays.
 */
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
    std::uniform_int_distribution<int32_t> dist(0, range - 1);
    return dist(Generator());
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
