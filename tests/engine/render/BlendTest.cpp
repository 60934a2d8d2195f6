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

// A picture of random pixels (every picture is held as 32 bits with alpha), each shaped by
// shape(x, y, pixel).
template <class Shape>
SDL_Surface* RandomPicture(std::mt19937* random, Shape shape) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) Row(picture, y)[x] = shape(x, y, static_cast<uint32_t>((*random)()));
    return picture;
}

const uint32_t FORMATS[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

// For both kinds of screen and every row length from first to W: two equal random screens, the
// rasteriser drawing into s.expected and the hand blend into s.screen (draw), then compared.
template <class Draw>
void EachScreen(unsigned seed, int first, const char* what, Draw draw) {
    std::mt19937 random(seed);
    for (uint32_t format : FORMATS) {
        for (int n = first; n <= W; ++n) {
            Surfaces s;
            Randomise(&s, format, &random);
            draw(s, format == SDL_PIXELFORMAT_ARGB8888, n, random);
            ExpectSame(s, what, format, n);
        }
    }
}

TEST(BlendTest, FlatColoursBlendAsTheRasteriserFillsThem) {
    EachScreen(7, 0, "fill", [](Surfaces& s, bool alpha, int n, std::mt19937& random) {
        SDL_Renderer* rasteriser = SDL_CreateSoftwareRenderer(s.expected);
        ASSERT_NE(rasteriser, nullptr);
        SDL_SetRenderDrawBlendMode(rasteriser, SDL_BLENDMODE_BLEND);
        for (int y = 1; y < H - 1; ++y) {
            const uint32_t c = random();
            const uint8_t rgba[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                     static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(y)};
            SDL_SetRenderDrawColor(rasteriser, rgba[0], rgba[1], rgba[2], rgba[3]);
            const SDL_Rect rect{0, y, n, 1};
            if (n > 0) SDL_RenderFillRect(rasteriser, &rect);
            blend::FillRow(Row(s.screen, y), n, rgba, alpha);
        }
        SDL_RenderFlush(rasteriser);
        SDL_DestroyRenderer(rasteriser);
    });
}

TEST(BlendTest, OpaquePicturesFadeAsTheRasteriserFadesThem) {
    EachScreen(11, 1, "fade", [](Surfaces& s, bool alpha, int n, std::mt19937& random) {
        SDL_Surface* picture = RandomPicture(&random, [](int, int, uint32_t p) { return p | 0xff000000u; });
        SDL_Renderer* rasteriser = SDL_CreateSoftwareRenderer(s.expected);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(rasteriser, picture);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (int y = 1; y < H - 1; ++y) {
            SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(y));
            const SDL_Rect rect{0, y, n, 1};
            SDL_RenderCopy(rasteriser, texture, &rect, &rect);
            SDL_RenderFlush(rasteriser);
            blend::FadeRow(Row(s.screen, y), Row(picture, y), n, static_cast<unsigned>(y), alpha);
        }
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(rasteriser);
        SDL_FreeSurface(picture);
    });
}

TEST(BlendTest, PicturesWithAlphaBlendAsTheRasteriserBlendsThem) {
    EachScreen(13, 1, "alpha", [](Surfaces& s, bool, int n, std::mt19937& random) {
        // Rows of all clear, all solid and mixed runs, so each shortcut is taken.
        SDL_Surface* picture = RandomPicture(&random, [](int x, int y, uint32_t p) {
            if (y % 4 == 1) return p & 0xffffffu;
            if (y % 4 == 2) return p | 0xff000000u;
            if (y % 4 == 3 && x % 3 == 0) return x % 2 ? p & 0xffffffu : p | 0xff000000u;
            return p;
        });
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        const SDL_Rect rect{0, 0, n, H};
        SDL_Rect to = rect;
        ASSERT_EQ(SDL_BlitSurface(picture, &rect, s.expected, &to), 0);
        for (int y = 0; y < H; ++y) blend::AlphaRow(Row(s.screen, y), Row(picture, y), n);
        SDL_FreeSurface(picture);
    });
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
