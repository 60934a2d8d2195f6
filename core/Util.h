#pragma once

#include <cstdint>
#include <istream>
#include <random>
#include <utility>
#include <vector>

// Shared helpers: the one random source every random choice of the game draws from,
// so a seed given on the command line or by a test replays a whole session.
class Util {
  public:
    // A uniformly drawn integer in [0, range); 0 when range is 0 or negative.
    static int32_t Next(int32_t range);

    // Fisher-Yates from the back: every permutation equally likely, and a list
    // of one element draws nothing.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<int32_t>(list.size());
        while (n > 1) {
            int32_t k = Next(n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // Reads the stream to its end in chunks of 4096 bytes.
    static std::vector<uint8_t> CopyStream(std::istream& inputStream);

    // The phone layout is used on every device.
    static bool IsTablet() { return false; }

    // Reseeds the shared generator (tests and --seed).
    static void Seed(uint64_t seed);

    static std::mt19937_64& Rng();
};
