/*
 * Breaks text into lines, measures them and draws them into a surface, with fonts taken from
 * FontCache. Lines does the breaking for both Measure and Render, so they follow the same wrapping
 * rules. Measure works at the style's own size, while Render first multiplies font size and wrap
 * width by the scale and then works in pixels. As font sizes round to whole pixels, the two can
 * differ slightly, even in where a line wraps.
 */
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontCache.h"

namespace engine {

namespace {

// At least 1, so a tiny scale still asks for a usable font size.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (font && !line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return w;
}

// Alpha is fixed at 255: the colour's own alpha does not reach the rendered surface.
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), 255};
}

}  // namespace

std::vector<std::string> TextLayout::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            // Skips the second half of "\r\n", which would otherwise count as another, empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // Pushed even when empty, so an empty text gives one empty line and "a\n" gives "a" and "".
    // Measure relies on there being at least one line.
    lines.push_back(current);
    return lines;
}

// Wraps greedily: words join the current line until the next one would pass wrapWidth. With a
// limit of 100, two words that measure 130 together go on two lines. Without a font there is
// nothing to measure with, so only the explicit breaks remain.
std::vector<std::string> TextLayout::Lines(const TextStyle& style, const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    if (style.wrapWidth <= 0) return lines;
    TTF_Font* font = FontCache::Shared().Get(style.font, PixelSize(style.fontSize));
    if (!font) return lines;
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        std::string current;
        size_t pos = 0;
        // The <= takes one more, empty word after a trailing space, which keeps that space in the
        // line.
        while (pos <= line.size()) {
            size_t space = line.find(' ', pos);
            if (space == std::string::npos) space = line.size();
            const std::string word = line.substr(pos, space - pos);
            const std::string candidate = current.empty() ? word : current + " " + word;
            // A word wider than the limit stays whole on its own line, as an empty current line is
            // not broken.
            if (!current.empty() && LineWidth(font, candidate) > style.wrapWidth) {
                wrapped.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            pos = space + 1;
        }
        wrapped.push_back(current);
    }
    return wrapped;
}

float TextLayout::LineHeight(const TextStyle& style) {
    TTF_Font* font = FontCache::Shared().Get(style.font, PixelSize(style.fontSize));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing
                : style.fontSize * style.lineSpacing;
}

Vector2 TextLayout::Measure(const TextStyle& style, const std::string& text) {
    if (text.empty()) return {0, 0};
    TTF_Font* font = FontCache::Shared().Get(style.font, PixelSize(style.fontSize));
    const std::vector<std::string> lines = Lines(style, text);
    float width = 0;
    for (const std::string& line : lines) {
        // Without a font a rough guess keeps layouts sane instead of collapsing to zero.
        const float w = font ? static_cast<float>(LineWidth(font, line))
                             : static_cast<float>(line.size()) * style.fontSize * 0.5f;
        width = std::max(width, w);
    }
    const float fontHeight = font ? static_cast<float>(TTF_FontHeight(font)) : style.fontSize;
    // The last line takes the full font height and each one before it a line step: three lines
    // with height 40 and step 50 give 40 + 2 × 50 = 140.
    const float height = fontHeight + static_cast<float>(lines.size() - 1) * LineHeight(style);
    return {width, height};
}

SDL_Surface* TextLayout::Render(const TextStyle& style, const std::string& text, float scale, Color color,
                                float hAlign, Color outlineColor, float outlineWidth) {
    if (text.empty() || scale <= 0) return nullptr;
    TextStyle scaled = style;
    scaled.fontSize = style.fontSize * scale;
    scaled.wrapWidth = style.wrapWidth * scale;
    TTF_Font* font = FontCache::Shared().Get(scaled.font, PixelSize(scaled.fontSize));
    if (!font) return nullptr;
    const std::vector<std::string> lines = Lines(scaled, text);
    // A thin outline is kept at 1 pixel or more: width 2 at scale 0.2 is 0.4, which would round to
    // nothing.
    const int outline =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    // Rounded once, so the lines are evenly spaced: a skip of 25 with spacing 1.5 gives 38 for
    // each step.
    const int lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    int maxWidth = 0;
    for (const std::string& line : lines) maxWidth = std::max(maxWidth, LineWidth(font, line));
    const int width = maxWidth + 2 * outline;
    const int height = TTF_FontHeight(font) + static_cast<int>(lines.size() - 1) * lineSkip + 2 * outline;
    // Every line is empty, as for the text "\n": there is nothing to draw, so the caller gets
    // nullptr here too.
    if (width <= 2 * outline) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);

    TTF_Font* outlined =
        outline > 0 ? FontCache::Shared().Get(scaled.font, PixelSize(scaled.fontSize), outline) : nullptr;
    // Outlined glyphs are larger by the outline on each side, so they start at the line's corner
    // and the fill is moved in by the outline. Both use the plain font's width to align: with
    // maxWidth 100, a line of 60, hAlign 0.5 and outline 2, the outline starts at x 20 and the
    // fill at 22.
    auto blitLine = [&](const std::string& line, int y, SDL_Color fill, bool asOutline) {
        if (line.empty() || (asOutline && !outlined)) return;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(asOutline ? outlined : font, line.c_str(), fill);
        if (!glyphs) return;
        const int lineWidth = LineWidth(font, line);
        const int x =
            static_cast<int>(std::lround((maxWidth - lineWidth) * hAlign)) + (asOutline ? 0 : outline);
        SDL_Rect dst{x, y + (asOutline ? 0 : outline), glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, nullptr, target, &dst);
        SDL_FreeSurface(glyphs);
    };
    // All outlines are drawn before any fill, so with tight spacing one line's outline cannot
    // cover its neighbour's letters. Without an outline the first pass is skipped.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < lines.size(); ++i) {
            blitLine(lines[i], static_cast<int>(i) * lineSkip, pass == 0 ? ToSdl(outlineColor) : ToSdl(color),
                     pass == 0);
        }
    }
    return target;
}

}  // namespace engine
