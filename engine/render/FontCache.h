#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts by resource name ("fonts/Quicksand-Bold", .ttf or .otf). Each font file is opened once
// and set to the size and outline a caller asks for, so a session holds one open font, and one
// open file, per file whatever sizes its texts use. A missing font logs one line and falls back
// to the default UI font. Characters a font lacks come from the fallback fonts (other scripts,
// emoji), then from the desktop's own fonts where there are any.
class FontCache {
  public:
    static constexpr const char* DEFAULT_FONT = "fonts/Quicksand-Bold";
    static constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";

    // Fonts do not depend on the renderer, so layout can be measured without a display.
    static FontCache& Shared();

    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of that file at pixelSize, drawing outlines of `outline` pixels when above 0.
    // It stays at that size until the next Get of the same file: measure and draw with it
    // before asking for another size. nullptr when neither the font nor the default font can be
    // read. A font of pictures (colour emoji) has one size only; the text scales its pictures.
    TTF_Font* Get(const std::string& name, int pixelSize, int outline = 0);

    // The font that draws `ch` in a text set in `name`: that font when it has the character,
    // else the first fallback font that has it, else a desktop font that has it; `name` itself
    // when none has it.
    std::string FontFor(const std::string& name, char32_t ch);
    bool Has(const std::string& name, char32_t ch);
    // A font of coloured pictures at a fixed size rather than outlines (colour emoji).
    bool IsPictures(const std::string& name);

    // The fallback fonts in the order they are tried.
    static const std::vector<std::string>& Fallbacks();
    // Font files open now (each one open file).
    size_t OpenFiles() const;

    // Looks again for the fonts it found missing (resources that arrived after the start, see
    // Resources::ExpectLater). When a fallback font was among them, texts laid out meanwhile
    // were set without it: Generation() moves on, and texts keyed by it are set again.
    void ForgetMissing();
    static uint64_t Generation();

  private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = -1;
        int outline = -1;
        bool pictures = false;
        // The file's bytes, mapped (or read) once: glyphs are read from memory, not by a seek
        // and a read each, and no file stays open.
        void* mapped = nullptr;
        size_t mappedSize = 0;
    };
    Face* Open(const std::string& name);
    std::string DesktopFontFor(char32_t ch);

    std::map<std::string, Face> faces_;
    std::set<std::string> missing_;
    std::map<char32_t, std::string> desktop_;
    bool missedFallback_ = false;
};

}  // namespace engine
