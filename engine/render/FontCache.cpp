/*
 * Opens each font once per name, size and outline and keeps it until the cache is destroyed.
 * Failures are kept too, as null entries, so a missing file is not looked for again; Get then
 * calls itself for the default font.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

FontCache& FontCache::Shared() {
    static FontCache shared;
    return shared;
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* FontCache::Open(const std::string& name, int pixelSize) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    auto path = Resources::ResolvePath(name, {".ttf", ".otf"});
    if (!path) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb");
    // The 1 makes SDL_ttf own the stream and close it, also when opening fails.
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

TTF_Font* FontCache::Get(const std::string& name, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    outline = std::clamp(outline, 0, 100);
    const std::string& wanted = name.empty() ? std::string(DEFAULT_FONT) : name;
    auto key = std::make_tuple(wanted, pixelSize, outline);
    const bool isDefault = wanted == DEFAULT_FONT;
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second || isDefault ? it->second : Get(DEFAULT_FONT, pixelSize, outline);
    TTF_Font* font = Open(wanted, pixelSize);
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    if (font) return font;
    // insert reports true only the first time, so a font missing at several sizes logs once.
    if (outline == 0 && missing_.insert(wanted).second) {
        Log::Write("Missing font \"" + wanted +
                   (isDefault ? "\": text cannot be drawn" : "\": using the default font"));
    }
    return isDefault ? nullptr : Get(DEFAULT_FONT, pixelSize, outline);
}

}  // namespace engine
