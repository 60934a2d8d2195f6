#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts by resource name ("fonts/Quicksand-Bold", .ttf or .otf) and pixel size.
// A missing font logs one line and falls back to the default UI font.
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

    // nullptr when neither the font nor the default font can be read. outline: the font drawing
    // outlines of that many pixels, kept apart from the plain one, since changing a font's
    // outline throws away every glyph it has rasterised.
    TTF_Font* Get(const std::string& name, int pixelSize, int outline = 0);

  private:
    TTF_Font* Open(const std::string& name, int pixelSize);

    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> missing_;
};

}  // namespace engine
