#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontCache.h"

namespace engine {

namespace {

int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (font && !line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return w;
}

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), 255};
}

// Below this coverage a pixel of an outline lets the background through; a gap walled off from
// the edges by stronger pixels is the inside of a letter.
constexpr Uint32 WALL_ALPHA = 128;

}  // namespace

void TextLayout::FillEnclosed(SDL_Surface* glyphs) {
    if (!glyphs || glyphs->w <= 0 || glyphs->h <= 0 || glyphs->format->BytesPerPixel != 4) return;
    if (SDL_MUSTLOCK(glyphs) && SDL_LockSurface(glyphs) != 0) return;
    const int w = glyphs->w, h = glyphs->h;
    const Uint32 aMask = glyphs->format->Amask;
    const int aShift = glyphs->format->Ashift;
    auto pixel = [&](int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(glyphs->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * glyphs->pitch)[x];
    };
    auto alpha = [&](int x, int y) { return (pixel(x, y) & aMask) >> aShift; };
    // Outside: every faint pixel the edges reach through faint pixels (four-way, so a diagonal
    // touch of two strokes still walls off a letter's inside).
    std::vector<Uint8> outside(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::vector<int> stack;
    auto visit = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (outside[i] || alpha(x, y) >= WALL_ALPHA) return;
        outside[i] = 1;
        stack.push_back(static_cast<int>(i));
    };
    for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        if (x > 0) visit(x - 1, y);
        if (x + 1 < w) visit(x + 1, y);
        if (y > 0) visit(x, y - 1);
        if (y + 1 < h) visit(x, y + 1);
    }
    // Everything else that is not solid yet is the outline's inside, or the soft inner rim of its
    // stroke: solid, so the letter's inside shows the outline colour. A pixel touching the outside
    // (side by side) keeps its softness,
    // which is the outline's outer edge.
    auto touchesOutside = [&](int x, int y) {
        auto out = [&](int nx, int ny) {
            return nx < 0 || ny < 0 || nx >= w || ny >= h ||
                   outside[static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)];
        };
        return out(x - 1, y) || out(x + 1, y) || out(x, y - 1) || out(x, y + 1);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if (outside[i] || alpha(x, y) == (aMask >> aShift) || touchesOutside(x, y)) continue;
            pixel(x, y) |= aMask;
        }
    }
    if (SDL_MUSTLOCK(glyphs)) SDL_UnlockSurface(glyphs);
}

std::vector<std::string> TextLayout::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    lines.push_back(current);
    return lines;
}

std::vector<std::string> TextLayout::Lines(const TextStyle& style, const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    if (style.wrapWidth <= 0) return lines;
    TTF_Font* font = FontCache::Shared().Get(style.font, PixelSize(style.fontSize));
    if (!font) return lines;
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        std::string current;
        size_t pos = 0;
        while (pos <= line.size()) {
            size_t space = line.find(' ', pos);
            if (space == std::string::npos) space = line.size();
            const std::string word = line.substr(pos, space - pos);
            const std::string candidate = current.empty() ? word : current + " " + word;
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
    const int outline =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    const int lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    int maxWidth = 0;
    for (const std::string& line : lines) maxWidth = std::max(maxWidth, LineWidth(font, line));
    const int width = maxWidth + 2 * outline;
    const int height = TTF_FontHeight(font) + static_cast<int>(lines.size() - 1) * lineSkip + 2 * outline;
    if (width <= 2 * outline) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);

    TTF_Font* outlined =
        outline > 0 ? FontCache::Shared().Get(scaled.font, PixelSize(scaled.fontSize), outline) : nullptr;
    auto blitLine = [&](const std::string& line, int y, SDL_Color fill, bool asOutline) {
        if (line.empty() || (asOutline && !outlined)) return;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(asOutline ? outlined : font, line.c_str(), fill);
        if (!glyphs) return;
        if (asOutline) FillEnclosed(glyphs);
        const int lineWidth = LineWidth(font, line);
        const int x =
            static_cast<int>(std::lround((maxWidth - lineWidth) * hAlign)) + (asOutline ? 0 : outline);
        SDL_Rect dst{x, y + (asOutline ? 0 : outline), glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, nullptr, target, &dst);
        SDL_FreeSurface(glyphs);
    };
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < lines.size(); ++i) {
            blitLine(lines[i], static_cast<int>(i) * lineSkip, pass == 0 ? ToSdl(outlineColor) : ToSdl(color),
                     pass == 0);
        }
    }
    return target;
}

}  // namespace engine
