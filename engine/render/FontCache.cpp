/*
 * Opens font files by name, holds them in memory and hands out SDL_ttf fonts set to a requested
 * size and outline. Lookups go through Open, which keeps one entry per name in faces_, whether or
 * not the font loaded; Get adds sizing and the default font, while FontFor picks which name can
 * draw a character. ForgetMissing throws away the failures so that they are tried again. A font
 * reads its glyphs from the mapped bytes for as long as it is open, so the mapping has to outlive
 * it.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#ifdef TESSERA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

constexpr const char* FALLBACK_FOLDER = "fonts/fallback/";
// A desktop font's name: this, its file, '#', its index in the file.
constexpr const char* DESKTOP_PREFIX = "desktop:";

#ifdef TESSERA_FALLBACK_FONT_DIR
const char* const BUILT_FALLBACKS = TESSERA_FALLBACK_FONT_DIR;
#else
const char* const BUILT_FALLBACKS = "";
#endif

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// One counter for the whole program rather than one per cache, which lets the static Generation()
// read it.
uint64_t generation = 0;

// The whole file in memory: mapped where the system can (only the pages glyphs are read from
// become resident, and the file need not stay open), else read.
void* MapFile(const std::string& path, size_t* size) {
    *size = 0;
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* mapped = nullptr;
    // An empty file is refused here because mmap fails for a length of zero; the caller then gets
    // nullptr and a size of 0.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        mapped = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED)
            mapped = nullptr;
        else
            *size = static_cast<size_t>(st.st_size);
    }
    ::close(fd);
    return mapped;
#else
    size_t length = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &length);
    if (bytes) *size = length;
    return bytes;
#endif
}

// Has to release by the same branch MapFile took: munmap needs the mapped length, SDL_free does
// not.
void Unmap(void* mapped, size_t size) {
    if (!mapped) return;
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    ::munmap(mapped, size);
#else
    (void)size;
    SDL_free(mapped);
#endif
}

}  // namespace

FontCache& FontCache::Shared() {
    static FontCache shared;
    // The static's initialiser runs once, so the arrival callback is registered a single time
    // however often Shared() is called.
    static const bool listening = [] {
        Resources::OnArrival([] { shared.ForgetMissing(); });
        return true;
    }();
    (void)listening;
    return shared;
}

// Erases only entries without a font. Erasing from a std::map leaves the other entries where they
// are, so fonts already handed out stay valid. The generation moves only if a fallback font had
// been missed.
void FontCache::ForgetMissing() {
    for (auto it = faces_.begin(); it != faces_.end();) {
        it = it->second.font ? std::next(it) : faces_.erase(it);
    }
    missing_.clear();
    desktop_.clear();
    if (missedFallback_) ++generation;
    missedFallback_ = false;
}

uint64_t FontCache::Generation() { return generation; }

FontCache::~FontCache() {
    for (auto& [name, face] : faces_) {
        // The font goes first, since it still refers to the mapped bytes.
        if (face.font) TTF_CloseFont(face.font);
        Unmap(face.mapped, face.mappedSize);
    }
}

const std::vector<std::string>& FontCache::Fallbacks() {
    // Latin beyond our fonts', Greek and Cyrillic first: they suit the rounded UI font best.
    static const std::vector<std::string> fallbacks = {
        "fonts/fallback/NotoSans-Bold",       "fonts/fallback/NotoSansHebrew-Bold",
        "fonts/fallback/NotoSansArabic-Bold", "fonts/fallback/NotoSansCJK-Bold",
        "fonts/fallback/NotoColorEmoji",
    };
    return fallbacks;
}

size_t FontCache::OpenFiles() const {
    return static_cast<size_t>(
        std::count_if(faces_.begin(), faces_.end(), [](const auto& entry) { return entry.second.font; }));
}

FontCache::Face* FontCache::Open(const std::string& name) {
    auto it = faces_.find(name);
    // An entry without a font records an earlier failure, so a missing font costs one search on
    // disk until ForgetMissing runs.
    if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
    // The entry is made before anything can fail, so each early return below leaves the failure
    // recorded. Later insertions into the map do not move it, which keeps the returned pointer
    // usable.
    Face& face = faces_[name];
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    std::string path;
    long index = 0;
    if (StartsWith(name, DESKTOP_PREFIX)) {
        // The last '#' is the separator, so a path may contain one itself: "desktop:/a#b.ttc#2"
        // gives the path "/a#b.ttc" and index 2.
        const size_t hash = name.rfind('#');
        path = name.substr(std::char_traits<char>::length(DESKTOP_PREFIX),
                           hash - std::char_traits<char>::length(DESKTOP_PREFIX));
        index = std::strtol(name.c_str() + hash + 1, nullptr, 10);
    } else if (auto resolved = Resources::ResolvePath(name, {".ttf", ".otf"})) {
        path = *resolved;
    } else if (StartsWith(name, FALLBACK_FOLDER) && *BUILT_FALLBACKS) {
        // A game run from its build folder finds the fallback fonts where the build cut them.
        const std::string base =
            std::string(BUILT_FALLBACKS) + "/" + name.substr(std::strlen(FALLBACK_FOLDER));
        std::error_code ec;
        for (const char* ext : {".ttf", ".otf"}) {
            if (path.empty() && std::filesystem::is_regular_file(base + ext, ec)) path = base + ext;
        }
    }
    if (path.empty()) {
        if (StartsWith(name, FALLBACK_FOLDER)) {
            // Tells ForgetMissing that texts may have been set without this font and that the
            // generation must move on.
            missedFallback_ = true;
            Log::Write("Fonts: no fallback font \"" + name +
                       "\"; its characters come from the desktop's fonts");
        }
        return nullptr;
    }
    face.mapped = MapFile(path, &face.mappedSize);
    // SDL_RWFromConstMem does not copy the bytes, which is why the mapping is kept in the face.
    SDL_RWops* rw =
        face.mapped ? SDL_RWFromConstMem(face.mapped, static_cast<int>(face.mappedSize)) : nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails, so only the
    // mapping is left to undo below.
    face.font = rw ? TTF_OpenFontIndexRW(rw, 1, 10, index) : nullptr;
    if (!face.font) {
        Unmap(face.mapped, face.mappedSize);
        face.mapped = nullptr;
        return nullptr;
    }
    // A font of pictures has one size whatever is asked for.
    const int at10 = TTF_FontHeight(face.font);
    // Opened at 10 and now set to 20: an outline font grows taller, while a font with the same
    // height at both holds fixed-size pictures.
    TTF_SetFontSizeDPI(face.font, 20, 0, 0);
    face.pictures = TTF_FontHeight(face.font) == at10;
    // Records the state the font is really in, so a first Get at size 20 without outline changes
    // nothing.
    face.size = face.pictures ? 0 : 20;
    face.outline = 0;
    return &face;
}

TTF_Font* FontCache::Get(const std::string& name, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    outline = std::clamp(outline, 0, 100);
    const std::string& wanted = name.empty() ? std::string(DEFAULT_FONT) : name;
    const bool isDefault = wanted == DEFAULT_FONT;
    Face* face = Open(wanted);
    if (!face) {
        // These names get no default font in their place: they were chosen for characters the
        // default may lack.
        if (StartsWith(wanted, FALLBACK_FOLDER) || StartsWith(wanted, DESKTOP_PREFIX)) return nullptr;
        // insert reports true only the first time, so each missing name is logged once until
        // ForgetMissing clears the set.
        if (missing_.insert(wanted).second) {
            Log::Write("Missing font \"" + wanted +
                       (isDefault ? "\": text cannot be drawn" : "\": using the default font"));
        }
        // Recurses at most once, because a failed default font returns nullptr here.
        return isDefault ? nullptr : Get(DEFAULT_FONT, pixelSize, outline);
    }
    if (face->pictures) return face->font;
    // Changing either throws away the glyphs the font has rasterised, so only on a change.
    if (face->outline != outline) {
        TTF_SetFontOutline(face->font, outline);
        face->outline = outline;
    }
    if (face->size != pixelSize) {
        // A resolution of 0 means FreeType's default of 72 dpi, where one point is one pixel.
        TTF_SetFontSizeDPI(face->font, pixelSize, 0, 0);
        face->size = pixelSize;
    }
    return face->font;
}

bool FontCache::IsPictures(const std::string& name) {
    const Face* face = Open(name);
    return face && face->pictures;
}

bool FontCache::Has(const std::string& name, char32_t ch) {
    const Face* face = Open(name.empty() ? std::string(DEFAULT_FONT) : name);
    return face && TTF_GlyphIsProvided32(face->font, ch) != 0;
}

std::string FontCache::FontFor(const std::string& name, char32_t ch) {
    const std::string& wanted = name.empty() ? std::string(DEFAULT_FONT) : name;
    // A font that cannot be opened keeps its name when the default has the character, since Get
    // draws that name with the default font anyway.
    if (Has(wanted, ch) || (!Open(wanted) && Has(DEFAULT_FONT, ch))) return wanted;
    for (const std::string& fallback : Fallbacks()) {
        // Has opens the font it asks, so a later fallback is loaded only once those before it lack
        // the character.
        if (Has(fallback, ch)) return fallback;
    }
    std::string desktop = DesktopFontFor(ch);
    return desktop.empty() ? wanted : desktop;
}

std::string FontCache::DesktopFontFor(char32_t ch) {
    // Empty answers are remembered too, so a character no desktop font has is searched for once.
    auto known = desktop_.find(ch);
    if (known != desktop_.end()) return known->second;
    std::string found;
#ifdef TESSERA_HAVE_FONTCONFIG
    // Asked only for a character none of our fonts has: the desktop's font list costs memory.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    if (config) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* wantedSet = FcCharSetCreate();
        FcCharSetAddChar(wantedSet, static_cast<FcChar32>(ch));
        FcPatternAddCharSet(pattern, FC_CHARSET, wantedSet);
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
        // Fontconfig requires both substitutions before FcFontMatch for a proper match.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // FcFontMatch returns the nearest font even if it lacks the character, so its
            // character set is checked. The file string belongs to the match and is copied before
            // that is destroyed.
            if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetHasChar(has, static_cast<FcChar32>(ch)) &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                found = std::string(DESKTOP_PREFIX) + reinterpret_cast<const char*>(file) + "#" +
                        std::to_string(index);
            }
            FcPatternDestroy(match);
        }
        FcCharSetDestroy(wantedSet);
        FcPatternDestroy(pattern);
    }
#endif
    // Opens the font found to make sure SDL_ttf can read it and also sees the character; otherwise
    // the answer stored is empty.
    if (!found.empty() && !Has(found, ch)) found.clear();
    desktop_[ch] = found;
    return found;
}

}  // namespace engine
