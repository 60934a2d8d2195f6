// Rasterising a popup's worth of texts, the way a card of mixed titles, outlined numbers and body
// lines asks for them: each a size and outline of its own, in turn, from the one open font of each
// file. Time is per card of six texts; items_per_second counts texts.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

struct Text {
    const char* font;
    float size, outline;
    const char* words;
};

const std::vector<Text> CARD = {
    {FontCache::TITLE_FONT, 90, 8, "Level completed"},
    {FontCache::TITLE_FONT, 60, 5, "x150"},
    {FontCache::DEFAULT_FONT, 44, 0, "Open a chest with each key"},
    {FontCache::TITLE_FONT, 50, 4, "Continue"},
    {FontCache::DEFAULT_FONT, 36, 0, "Best streak"},
    {FontCache::TITLE_FONT, 44, 4, "401"},
};

// range(0) 0: the card drawn again and again at one scale (every glyph met before); 1: at a new
// scale each time, as a card first drawn (no glyph met before at its size); 2: each text a name
// typed in other scripts and emoji (fallback fonts and shaping), at one scale.
void BM_TextCard(benchmark::State& state) {
    const bool names = state.range(0) == 2;
    float scale = 0.5f;
    for (auto _ : state) {
        if (state.range(0) == 1) scale = scale >= 1.0f ? 0.5f : scale + 0.011f;
        for (const Text& t : CARD) {
            TextStyle style;
            style.font = t.font;
            style.fontSize = t.size;
            const std::string words = names ? std::string("Ελένη דנה 42 مريم 山田 😀") : t.words;
            SDL_Surface* s = TextLayout::Render(style, words, scale, Color(1, 1, 1, 1), 0.5f,
                                                Color(0.3f, 0.2f, 0.5f, 1), t.outline);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * CARD.size()));
}

}  // namespace

BENCHMARK(BM_TextCard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
