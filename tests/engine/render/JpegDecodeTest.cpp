// Photos decoded straight at the size they are held must look like the whole photo scaled down,
// and a damaged or foreign file must be refused rather than half drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/JpegDecode.h"

using namespace engine;

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
    size_t size = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &size);
    std::vector<unsigned char> out;
    if (bytes) out.assign(static_cast<unsigned char*>(bytes), static_cast<unsigned char*>(bytes) + size);
    SDL_free(bytes);
    return out;
}

const std::string PHOTO = std::string(TESSERA_SOURCE_DIR) + "/resources/backgrounds/fruits.jpg";

}  // namespace

TEST(JpegDecodeTest, AHalfSizePhotoIsTheWholePhotoScaledDown) {
    const std::vector<unsigned char> bytes = ReadFile(PHOTO);
    ASSERT_FALSE(bytes.empty());
    SDL_Surface* half = DecodeJpegAtLeast(bytes.data(), bytes.size(), 0.5f);
    if (!half) GTEST_SKIP() << "built without a decoder of its own";
    SDL_Surface* whole = IMG_Load(PHOTO.c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(half->w, (whole->w + 1) / 2);
    EXPECT_EQ(half->h, (whole->h + 1) / 2);
    EXPECT_EQ(half->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    // The whole photo scaled down as the game did before: every channel within a few steps on
    // average, alpha full everywhere.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, half->w, half->h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr), 0);
    double difference = 0;
    bool opaque = true;
    for (int y = 0; y < half->h; ++y) {
        const auto* a =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(half->pixels) + y * half->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(scaled->pixels) +
                                                          y * scaled->pitch);
        for (int x = 0; x < half->w; ++x) {
            opaque = opaque && (a[x] >> 24) == 255;
            for (int c = 0; c < 24; c += 8)
                difference +=
                    std::abs(static_cast<int>((a[x] >> c) & 255) - static_cast<int>((b[x] >> c) & 255));
        }
    }
    EXPECT_TRUE(opaque);
    EXPECT_LT(difference / (3.0 * half->w * half->h), 3.0);
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(half);
}

TEST(JpegDecodeTest, TheSizeAskedForIsTheLeastItDecodes) {
    const std::vector<unsigned char> bytes = ReadFile(PHOTO);
    SDL_Surface* full = DecodeJpegAtLeast(bytes.data(), bytes.size(), 1.0f);
    if (!full) GTEST_SKIP() << "built without a decoder of its own";
    // 0.3 of the size needs three eighths; a tiny scale stops at one eighth.
    SDL_Surface* third = DecodeJpegAtLeast(bytes.data(), bytes.size(), 0.3f);
    SDL_Surface* tiny = DecodeJpegAtLeast(bytes.data(), bytes.size(), 0.01f);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(tiny, nullptr);
    EXPECT_GE(third->w, full->w * 3 / 10);
    EXPECT_LT(third->w, full->w / 2);
    EXPECT_EQ(tiny->w, (full->w + 7) / 8);
    SDL_FreeSurface(full);
    SDL_FreeSurface(third);
    SDL_FreeSurface(tiny);
}

TEST(JpegDecodeTest, DamagedOrForeignBytesAreRefused) {
    std::vector<unsigned char> bytes = ReadFile(PHOTO);
    ASSERT_GT(bytes.size(), 1000u);
    // Cut inside the header, or halfway through the picture.
    EXPECT_EQ(DecodeJpegAtLeast(bytes.data(), 300, 0.5f), nullptr);
    EXPECT_EQ(DecodeJpegAtLeast(bytes.data(), bytes.size() / 2, 0.5f), nullptr);
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    EXPECT_EQ(DecodeJpegAtLeast(png, sizeof png, 0.5f), nullptr);
    EXPECT_EQ(DecodeJpegAtLeast(nullptr, 0, 0.5f), nullptr);
}
