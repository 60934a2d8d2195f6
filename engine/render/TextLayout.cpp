#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontCache.h"

namespace engine {

namespace {

// At least 1, so a tiny scale still asks for a usable font size.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// How a character sets the direction of the text around it.
enum class Kind { Left, Right, Number, Neutral };

bool In(char32_t c, char32_t from, char32_t to) { return c >= from && c <= to; }

Kind KindOf(char32_t c) {
    if (In(c, '0', '9') || In(c, 0x0660, 0x0669) || In(c, 0x06F0, 0x06F9)) return Kind::Number;
    if (In(c, 0x0590, 0x08FF) || In(c, 0xFB1D, 0xFDFF) || In(c, 0xFE70, 0xFEFF) || In(c, 0x10800, 0x10FFF) ||
        In(c, 0x1E800, 0x1EFFF))
        return Kind::Right;
    if (c < 0x80) return (In(c, 'a', 'z') || In(c, 'A', 'Z')) ? Kind::Left : Kind::Neutral;
    if (In(c, 0x00A0, 0x00BF) || c == 0x00D7 || c == 0x00F7 || In(c, 0x2000, 0x2BFF) ||
        In(c, 0x3000, 0x303F) || In(c, 0xFE00, 0xFE0F) || In(c, 0xFF01, 0xFF0F) || In(c, 0x1F000, 0x1FAFF) ||
        In(c, 0xE0000, 0xE007F))
        return Kind::Neutral;
    return Kind::Left;
}

// Marks, joiners and modifiers belong to the character before them, and are drawn by its font.
bool Attaches(char32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || c == 0x05BF ||
           In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) || c == 0x05C7 || In(c, 0x0610, 0x061A) ||
           In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4) ||
           In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || In(c, 0x08D3, 0x08FF) || In(c, 0x1AB0, 0x1AFF) ||
           In(c, 0x1DC0, 0x1DFF) || In(c, 0x200C, 0x200D) || In(c, 0x20D0, 0x20FF) || In(c, 0xFE00, 0xFE0F) ||
           In(c, 0xFE20, 0xFE2F) || In(c, 0x1F3FB, 0x1F3FF) || In(c, 0xE0020, 0xE007F) ||
           In(c, 0xE0100, 0xE01EF);
}

// The characters of a line with where each starts in its bytes; a broken sequence reads as one
// replacement character per byte.
struct Decoded {
    std::vector<char32_t> chars;
    std::vector<size_t> starts;  // one more than chars: the end
};

Decoded Decode(const std::string& text) {
    Decoded d;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        d.starts.push_back(i);
        d.chars.push_back(ok ? c : 0xFFFD);
        i += ok ? static_cast<size_t>(length) : 1;
    }
    d.starts.push_back(text.size());
    return d;
}

// A stretch of a line drawn by one font in one direction; level is its depth of direction
// (odd: right to left).
struct Piece {
    std::string font;
    std::string text;
    int level = 0;
    bool RightToLeft() const { return level % 2 == 1; }
};

// The pieces of a line in the order they stand on screen: each character drawn by the first
// font that has it, runs of Hebrew and Arabic turned right to left, and numbers and other
// left-to-right words inside them kept reading left to right.
std::vector<Piece> PiecesOf(const std::string& font, const std::string& line) {
    std::vector<Piece> pieces;
    if (line.empty()) return pieces;
    FontCache& fonts = FontCache::Shared();
    const Decoded d = Decode(line);
    const size_t n = d.chars.size();
    bool plain = true;
    for (char32_t c : d.chars) plain = plain && c < 0x80;
    if (plain) return {Piece{font, line, 0}};

    std::vector<std::string> drawnBy(n);
    std::vector<Kind> kinds(n);
    std::vector<bool> dropped(n, false);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = d.chars[i];
        const bool joined = i > 0 && (Attaches(c) || d.chars[i - 1] == 0x200D);
        kinds[i] = joined ? kinds[i - 1] : KindOf(c);
        if (joined) {
            drawnBy[i] = drawnBy[i - 1];
            // A modifier no font of the piece has is left out rather than drawn as a box.
            dropped[i] = !fonts.Has(drawnBy[i], c);
            continue;
        }
        const bool asPicture = c >= 0x1F000 || (i + 1 < n && d.chars[i + 1] == 0xFE0F);
        std::string chosen;
        if (asPicture) {
            for (const std::string& fallback : FontCache::Fallbacks()) {
                if (chosen.empty() && fonts.IsPictures(fallback) && fonts.Has(fallback, c)) chosen = fallback;
            }
        }
        // Spaces and punctuation stay with the font of the word before them when it has them.
        if (chosen.empty() && kinds[i] != Kind::Left && kinds[i] != Kind::Right && i > 0 &&
            fonts.Has(drawnBy[i - 1], c))
            chosen = drawnBy[i - 1];
        drawnBy[i] = chosen.empty() ? fonts.FontFor(font, c) : chosen;
    }

    // The line's own direction is its first letter's.
    int base = 0;
    for (Kind k : kinds) {
        if (k == Kind::Left || k == Kind::Right) {
            base = k == Kind::Right ? 1 : 0;
            break;
        }
    }
    // A number after left-to-right letters is part of them.
    Kind lastStrong = base ? Kind::Right : Kind::Left;
    for (Kind& k : kinds) {
        if (k == Kind::Left || k == Kind::Right) lastStrong = k;
        if (k == Kind::Number && lastStrong == Kind::Left) k = Kind::Left;
    }
    // Neutrals between two stretches of one direction take it; elsewhere the line's.
    auto direction = [](Kind k) { return k == Kind::Left ? 0 : 1; };
    for (size_t i = 0; i < n;) {
        if (kinds[i] != Kind::Neutral) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && kinds[end] == Kind::Neutral) ++end;
        const int before = i == 0 ? base : direction(kinds[i - 1]);
        const int after = end == n ? base : direction(kinds[end]);
        const Kind resolved = (before == after ? before : base) ? Kind::Right : Kind::Left;
        for (size_t k = i; k < end; ++k) kinds[k] = resolved;
        i = end;
    }
    std::vector<int> levels(n);
    for (size_t i = 0; i < n; ++i) {
        if (base == 0)
            levels[i] = kinds[i] == Kind::Left ? 0 : kinds[i] == Kind::Right ? 1 : 2;
        else
            levels[i] = kinds[i] == Kind::Right ? 1 : 2;
    }

    for (size_t i = 0; i < n; ++i) {
        if (dropped[i]) continue;
        const std::string bytes = line.substr(d.starts[i], d.starts[i + 1] - d.starts[i]);
        if (!pieces.empty() && pieces.back().font == drawnBy[i] && pieces.back().level == levels[i]) {
            pieces.back().text += bytes;
        } else {
            pieces.push_back(Piece{drawnBy[i], bytes, levels[i]});
        }
    }
    // From the deepest level up to the first right-to-left one, each stretch at that level or
    // deeper turns round.
    int deepest = 0, lowestOdd = 99;
    for (const Piece& p : pieces) {
        deepest = std::max(deepest, p.level);
        if (p.level % 2 == 1) lowestOdd = std::min(lowestOdd, p.level);
    }
    for (int level = deepest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < pieces.size() && pieces[end].level >= level) ++end;
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                         pieces.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return pieces;
}

// The writing system a piece is shaped as: Arabic letters join only when shaped as Arabic.
const char* ScriptOf(const std::string& text) {
    for (char32_t c : Decode(text).chars) {
        if (In(c, 0x0590, 0x05FF) || In(c, 0xFB1D, 0xFB4F)) return "Hebr";
        if (In(c, 0x0600, 0x08FF) || In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFF)) return "Arab";
    }
    return "Zzzz";
}

// A font made ready to measure or draw one piece; it turns back to left to right when done,
// so plain text never sees a change.
class PieceFont {
  public:
    PieceFont(const std::string& primary, const Piece& piece, int pixelSize, int outline) {
        FontCache& fonts = FontCache::Shared();
        own_ = piece.font != primary;
        pictures_ = own_ && fonts.IsPictures(piece.font);
        font_ = fonts.Get(piece.font, pixelSize, pictures_ ? 0 : outline);
        if (!font_) return;
        if (own_) TTF_SetFontScriptName(font_, ScriptOf(piece.text));
        if (piece.RightToLeft()) TTF_SetFontDirection(font_, TTF_DIRECTION_RTL);
        turned_ = piece.RightToLeft();
    }
    ~PieceFont() {
        if (font_ && turned_) TTF_SetFontDirection(font_, TTF_DIRECTION_LTR);
    }
    PieceFont(const PieceFont&) = delete;
    PieceFont& operator=(const PieceFont&) = delete;
    TTF_Font* Font() const { return font_; }
    bool Pictures() const { return pictures_; }

  private:
    TTF_Font* font_ = nullptr;
    bool own_ = false, pictures_ = false, turned_ = false;
};

// Pictures (colour emoji) come at one large size: they are scaled to the height of the line.
int PictureWidth(int width, int height, int lineHeight) {
    return height > 0 ? static_cast<int>(std::lround(static_cast<double>(width) * lineHeight / height)) : 0;
}

int PieceWidth(const std::string& primary, const Piece& piece, int pixelSize, int lineHeight) {
    PieceFont font(primary, piece, pixelSize, 0);
    int w = 0, h = 0;
    if (!font.Font() || TTF_SizeUTF8(font.Font(), piece.text.c_str(), &w, &h) != 0) return 0;
    return font.Pictures() ? PictureWidth(w, TTF_FontHeight(font.Font()), lineHeight) : w;
}

int LineWidth(const std::string& fontName, int pixelSize, const std::string& line) {
    if (line.empty()) return 0;
    TTF_Font* primary = FontCache::Shared().Get(fontName, pixelSize);
    if (!primary) return 0;
    const int lineHeight = TTF_FontHeight(primary);
    int width = 0;
    for (const Piece& piece : PiecesOf(fontName, line))
        width += PieceWidth(fontName, piece, pixelSize, lineHeight);
    return width;
}

// The picture scaled to w × h: halved while it is more than twice as large, so every pixel of
// the source counts, then stretched smoothly the rest of the way.
SDL_Surface* ScalePicture(SDL_Surface* picture, int w, int h) {
    SDL_Surface* current = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    while (current && w > 0 && h > 0 && (current->w > 2 * w || current->h > 2 * h)) {
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(
            0, std::max(w, current->w / 2), std::max(h, current->h / 2), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!half || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
            if (half) SDL_FreeSurface(half);
            break;
        }
        SDL_FreeSurface(current);
        current = half;
    }
    if (!current || w <= 0 || h <= 0) return current;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(current, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(current);
    return scaled;
}

// Alpha is fixed at 255: the colour's own alpha does not reach the rendered surface.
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

std::vector<std::string> TextLayout::Lines(const TextStyle& style, const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    if (style.wrapWidth <= 0) return lines;
    const int pixelSize = PixelSize(style.fontSize);
    if (!FontCache::Shared().Get(style.font, pixelSize)) return lines;
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        std::string current;
        size_t pos = 0;
        while (pos <= line.size()) {
            size_t space = line.find(' ', pos);
            if (space == std::string::npos) space = line.size();
            const std::string word = line.substr(pos, space - pos);
            const std::string candidate = current.empty() ? word : current + " " + word;
            if (!current.empty() && LineWidth(style.font, pixelSize, candidate) > style.wrapWidth) {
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

std::vector<TextRun> TextLayout::Runs(const std::string& font, const std::string& line) {
    std::vector<TextRun> runs;
    for (const Piece& piece : PiecesOf(font, line))
        runs.push_back({piece.font, piece.text, piece.RightToLeft()});
    return runs;
}

float TextLayout::LineHeight(const TextStyle& style) {
    TTF_Font* font = FontCache::Shared().Get(style.font, PixelSize(style.fontSize));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing
                : style.fontSize * style.lineSpacing;
}

Vector2 TextLayout::Measure(const TextStyle& style, const std::string& text) {
    if (text.empty()) return {0, 0};
    const int pixelSize = PixelSize(style.fontSize);
    const bool hasFont = FontCache::Shared().Get(style.font, pixelSize) != nullptr;
    const std::vector<std::string> lines = Lines(style, text);
    float width = 0;
    for (const std::string& line : lines) {
        // Without a font a rough guess keeps layouts sane instead of collapsing to zero.
        const float w = hasFont ? static_cast<float>(LineWidth(style.font, pixelSize, line))
                                : static_cast<float>(line.size()) * style.fontSize * 0.5f;
        width = std::max(width, w);
    }
    TTF_Font* font = FontCache::Shared().Get(style.font, pixelSize);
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
    const int pixelSize = PixelSize(scaled.fontSize);
    FontCache& fonts = FontCache::Shared();
    TTF_Font* font = fonts.Get(scaled.font, pixelSize);
    if (!font) return nullptr;
    const std::vector<std::string> lines = Lines(scaled, text);
    const int outline =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    font = fonts.Get(scaled.font, pixelSize);
    const int lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    const int lineHeight = TTF_FontHeight(font);
    const int ascent = TTF_FontAscent(font);
    // Every line's pieces and their widths, measured before any outline is set: the outline
    // and the fill of one font file share one open font.
    struct Placed {
        Piece piece;
        int x = 0, width = 0, rise = 0;
    };
    std::vector<std::vector<Placed>> placed(lines.size());
    std::vector<int> lineWidths(lines.size(), 0);
    int maxWidth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const Piece& piece : PiecesOf(scaled.font, lines[i])) {
            Placed p{piece, lineWidths[i], PieceWidth(scaled.font, piece, pixelSize, lineHeight), 0};
            if (piece.font != scaled.font && !fonts.IsPictures(piece.font)) {
                // Another font's letters stand on the same baseline.
                if (TTF_Font* other = fonts.Get(piece.font, pixelSize))
                    p.rise = ascent - TTF_FontAscent(other);
            }
            lineWidths[i] += p.width;
            placed[i].push_back(p);
        }
        maxWidth = std::max(maxWidth, lineWidths[i]);
    }
    const int width = maxWidth + 2 * outline;
    const int height = lineHeight + static_cast<int>(lines.size() - 1) * lineSkip + 2 * outline;
    if (width <= 2 * outline) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);

    // A piece's glyphs, with the place they are blitted at.
    struct Glyphs {
        SDL_Surface* surface = nullptr;
        SDL_Rect at{};
    };
    auto drawPiece = [&](const Placed& p, int lineX, int y, SDL_Color fill, bool asOutline) -> Glyphs {
        if (p.piece.text.empty()) return {};
        PieceFont pieceFont(scaled.font, p.piece, pixelSize, asOutline ? outline : 0);
        // Pictures have no outline: their own edges show.
        if (!pieceFont.Font() || (asOutline && pieceFont.Pictures())) return {};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(pieceFont.Font(), p.piece.text.c_str(), fill);
        if (!glyphs) return {};
        if (pieceFont.Pictures()) {
            SDL_Surface* fitted = ScalePicture(glyphs, p.width, lineHeight);
            SDL_FreeSurface(glyphs);
            if (!fitted) return {};
            glyphs = fitted;
        }
        if (asOutline) FillEnclosed(glyphs);
        const int shift = asOutline ? 0 : outline;
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        return {glyphs, SDL_Rect{lineX + p.x + shift, y + p.rise + shift, glyphs->w, glyphs->h}};
    };
    auto drawAll = [&](SDL_Color fill, bool asOutline) {
        std::vector<Glyphs> drawn;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int lineX = static_cast<int>(std::lround((maxWidth - lineWidths[i]) * hAlign));
            for (const Placed& p : placed[i])
                drawn.push_back(drawPiece(p, lineX, static_cast<int>(i) * lineSkip, fill, asOutline));
        }
        return drawn;
    };
    // The fill is drawn first, while the fonts are still at the size the text was measured at
    // (its glyphs already loaded), then the outline; the outline goes under the fill.
    std::vector<Glyphs> fills = drawAll(ToSdl(color), false);
    std::vector<Glyphs> outlines;
    if (outline > 0) outlines = drawAll(ToSdl(outlineColor), true);
    for (std::vector<Glyphs>* layer : {&outlines, &fills}) {
        for (Glyphs& g : *layer) {
            if (!g.surface) continue;
            SDL_BlitSurface(g.surface, nullptr, target, &g.at);
            SDL_FreeSurface(g.surface);
        }
    }
    return target;
}

}  // namespace engine
