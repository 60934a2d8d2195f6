// The hand-written blends must give the software rasteriser's own integers: a frame where
// some draws are blended by hand and some by the rasteriser must match the same frame drawn
// either way. Each row function is compared with the rasteriser on random pixels, every
// strength, every row length from 0 to 9 (the vector body and its tail), both screen kinds.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Blend.h"

using namespace engine;

namespace {

constexpr int W = 9;
constexpr int H = 256;

struct Surfaces {
    SDL_Surface* screen = nullptr;
    SDL_Surface* expected = nullptr;
    ~Surfaces() {
        SDL_FreeSurface(screen);
        SDL_FreeSurface(expected);
    }
};

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Two equal screens of random pixels (without alpha, the top byte is as the screen keeps it).
void Randomise(Surfaces* s, uint32_t format, std::mt19937* random) {
    s->screen = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
    s->expected = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            uint32_t p = (*random)();
            if (format == SDL_PIXELFORMAT_RGB888) p &= 0xffffff;
            Row(s->screen, y)[x] = Row(s->expected, y)[x] = p;
        }
    }
}

void ExpectSame(const Surfaces& s, const char* what, uint32_t format, int n) {
    int wrong = 0;
    for (int y = 0; y < H && wrong < 3; ++y) {
        for (int x = 0; x < n && wrong < 3; ++x) {
            if (Row(s.screen, y)[x] == Row(s.expected, y)[x]) continue;
            ++wrong;
            ADD_FAILURE() << what << " format " << std::hex << format << " row " << std::dec << y
                          << " length " << n << " pixel " << x << ": " << std::hex << Row(s.screen, y)[x]
                          << " instead of " << Row(s.expected, y)[x];
        }
    }
}

const uint32_t FORMATS[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

TEST(BlendTest, FlatColoursBlendAsTheRasteriserFillsThem) {
    std::mt19937 random(7);
    for (uint32_t format : FORMATS) {
        for (int n = 0; n <= W; ++n) {
            Surfaces s;
            Randomise(&s, format, &random);
            SDL_Renderer* rasteriser = SDL_CreateSoftwareRenderer(s.expected);
            ASSERT_NE(rasteriser, nullptr);
            SDL_SetRenderDrawBlendMode(rasteriser, SDL_BLENDMODE_BLEND);
            for (int y = 0; y < H; ++y) {
                const uint32_t c = random();
                const uint8_t rgba[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                         static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(y)};
                SDL_SetRenderDrawColor(rasteriser, rgba[0], rgba[1], rgba[2], rgba[3]);
                const SDL_Rect rect{0, y, n, 1};
                if (rgba[3] > 0 && rgba[3] < 255 && n > 0) SDL_RenderFillRect(rasteriser, &rect);
                if (rgba[3] > 0 && rgba[3] < 255)
                    blend::FillRow(Row(s.screen, y), n, rgba, format == SDL_PIXELFORMAT_ARGB8888);
            }
            SDL_RenderFlush(rasteriser);
            SDL_DestroyRenderer(rasteriser);
            ExpectSame(s, "fill", format, n);
        }
    }
}

TEST(BlendTest, OpaquePicturesFadeAsTheRasteriserFadesThem) {
    std::mt19937 random(11);
    for (uint32_t format : FORMATS) {
        for (int n = 1; n <= W; ++n) {
            Surfaces s;
            Randomise(&s, format, &random);
            // Every picture is held as 32 bits with alpha; an opaque one has it all at 255.
            SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) Row(picture, y)[x] = random() | 0xff000000u;
            SDL_Renderer* rasteriser = SDL_CreateSoftwareRenderer(s.expected);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(rasteriser, picture);
            ASSERT_NE(texture, nullptr);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            for (int y = 0; y < H; ++y) {
                const unsigned a = static_cast<unsigned>(y);
                if (a == 0 || a == 255) continue;
                SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(a));
                const SDL_Rect rect{0, y, n, 1};
                SDL_RenderCopy(rasteriser, texture, &rect, &rect);
                SDL_RenderFlush(rasteriser);
                blend::FadeRow(Row(s.screen, y), Row(picture, y), n, a, format == SDL_PIXELFORMAT_ARGB8888);
            }
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(rasteriser);
            SDL_FreeSurface(picture);
            ExpectSame(s, "fade", format, n);
        }
    }
}

TEST(BlendTest, PicturesWithAlphaBlendAsTheRasteriserBlendsThem) {
    std::mt19937 random(13);
    for (uint32_t format : FORMATS) {
        for (int n = 1; n <= W; ++n) {
            Surfaces s;
            Randomise(&s, format, &random);
            SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    uint32_t p = random();
                    // Rows of all clear, all solid and mixed runs, so each shortcut is taken.
                    if (y % 4 == 1) p &= 0xffffff;
                    if (y % 4 == 2) p |= 0xff000000u;
                    if (y % 4 == 3 && x % 3 == 0) p = (x % 2 ? p & 0xffffff : p | 0xff000000u);
                    Row(picture, y)[x] = p;
                }
            }
            SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
            const SDL_Rect rect{0, 0, n, H};
            SDL_Rect to = rect;
            ASSERT_EQ(SDL_BlitSurface(picture, &rect, s.expected, &to), 0);
            for (int y = 0; y < H; ++y) blend::AlphaRow(Row(s.screen, y), Row(picture, y), n);
            SDL_FreeSurface(picture);
            ExpectSame(s, "alpha", format, n);
        }
    }
}

TEST(BlendTest, ATintedPictureBlendsAsTheSamePictureTintedBeforehand) {
    std::mt19937 random(17);
    for (int n : {0, 1, 3, 4, 63, 64, 65, 130}) {
        std::vector<uint32_t> picture(static_cast<size_t>(n)), under(static_cast<size_t>(n));
        for (auto& p : picture) p = random();
        for (auto& p : under) p = random();
        for (int k = 0; k < 20; ++k) {
            const uint32_t c = random();
            const uint8_t rgba[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                     static_cast<uint8_t>(c >> 16),
                                     static_cast<uint8_t>(k == 0 ? 255 : c >> 24)};
            std::vector<uint32_t> tinted = picture, expected = under, got = under;
            for (auto& p : tinted) {
                const uint32_t m[4] = {rgba[2], rgba[1], rgba[0], rgba[3]};
                uint32_t out = 0;
                for (int ch = 0; ch < 4; ++ch) out |= (((p >> (8 * ch)) & 255) * m[ch] / 255) << (8 * ch);
                p = out;
            }
            blend::AlphaRow(expected.data(), tinted.data(), n);
            blend::TintRow(got.data(), picture.data(), n, rgba);
            EXPECT_EQ(got, expected) << "length " << n << " tint " << std::hex << c;
        }
    }
}

}  // namespace
