#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

// How the lines of a text are laid out: font resource name, size in the units the
// caller works in (canvas units for labels), spacing between baselines as a factor
// of the font's line skip, and an optional width at which words wrap (0: none).
struct TextStyle {
    std::string font = "fonts/Quicksand-Bold";
    float fontSize = 40;
    float lineSpacing = 1;
    float wrapWidth = 0;
};

// A stretch of a line drawn by one font in one direction.
struct TextRun {
    std::string font;
    std::string text;
    bool rightToLeft = false;
};

// Text measurement and rasterising over SDL_ttf. Lines break at "\r\n", "\n" and "\r".
class TextLayout {
  public:
    static std::vector<std::string> SplitLines(const std::string& text);
    // The lines as drawn: explicit breaks, then word wrap when the style asks for it.
    static std::vector<std::string> Lines(const TextStyle& style, const std::string& text);
    // The preferred width and height of the text (0 × 0 for an empty text).
    static Vector2 Measure(const TextStyle& style, const std::string& text);
    static float LineHeight(const TextStyle& style);
    // A line's runs as they stand on screen, left to right: each character drawn by the first
    // font that has it (FontCache::FontFor), Hebrew and Arabic right to left, numbers and
    // left-to-right words inside them left to right. Emoji are drawn by the fallback font of
    // pictures, scaled to the line's height.
    static std::vector<TextRun> Runs(const std::string& font, const std::string& line);

    // The text drawn at `scale` pixels per unit in `color`, lines aligned by hAlign
    // (0 left, 0.5 centre, 1 right), with an outline of outlineWidth units when it is
    // above 0. nullptr for an empty text or a missing font; the caller frees it.
    static SDL_Surface* Render(const TextStyle& style, const std::string& text, float scale, Color color,
                               float hAlign, Color outlineColor, float outlineWidth);

    // Makes solid what an outline walls in (the insides of "e", "a", "o"): an outlined letter
    // reads as one sticker, its holes in the outline's colour rather than the background's.
    static void FillEnclosed(SDL_Surface* glyphs);
};

}  // namespace engine
