#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/JpegDecode.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePixels.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<int>(0)) {
    // Once for the run: pictures that arrive after the start are looked for again.
    static const bool listening = [] {
        Resources::OnArrival([] {
            if (Graphics* g = Graphics::Current()) g->Textures().ForgetMissing();
        });
        return true;
    }();
    (void)listening;
}

void TextureCache::ForgetMissing() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        it = it->second->IsPlaceholder() ? cache_.erase(it) : std::next(it);
    }
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    cache_.clear();
    white_.reset();
    softDot_.reset();
}

namespace {
// The canvas every scene is laid out on; the screen shows it at the largest scale that fits.
constexpr float REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;

float ScreenScale() {
    if (Screen::Width() <= 0 || Screen::Height() <= 0) return 1;
    return std::min(static_cast<float>(Screen::Width()) / REFERENCE_WIDTH,
                    static_cast<float>(Screen::Height()) / REFERENCE_HEIGHT);
}

// A picture without an alpha channel covers what lies below it: a copy needs no blending.
bool Opaque(SDL_Surface* surface) {
    return !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette &&
           !SDL_HasColorKey(surface);
}

// The pixel size a PNG or JPEG file states, read from its first bytes without decoding it.
bool ReadPictureSize(const std::string& path, int* width, int* height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    std::vector<uint8_t> head(65536);
    const std::size_t got = SDL_RWread(rw, head.data(), 1, head.size());
    SDL_RWclose(rw);
    head.resize(got);
    auto be16 = [&](std::size_t at) { return (head[at] << 8) | head[at + 1]; };
    auto be32 = [&](std::size_t at) {
        return (static_cast<uint32_t>(be16(at)) << 16) | static_cast<uint32_t>(be16(at + 2));
    };
    uint32_t w = 0, h = 0;
    static const uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 24 && std::equal(PNG, PNG + 8, head.begin()) &&
        std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) {
        w = be32(16), h = be32(20);
    } else if (got >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Segments up to the frame header, which holds the size.
        std::size_t at = 2;
        while (at + 9 < got && head[at] == 0xFF) {
            const int marker = head[at + 1];
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            const bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                h = static_cast<uint32_t>(be16(at + 5)), w = static_cast<uint32_t>(be16(at + 7));
                break;
            }
            at += 2 + static_cast<std::size_t>(be16(at + 2));
        }
    }
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    *width = static_cast<int>(w), *height = static_cast<int>(h);
    return true;
}
}  // namespace

SDL_Surface* TextureCache::Decode(const std::string& name, float minScale) {
    auto path = Resources::ResolvePath(name, {".png", ".jpg"});
    if (!path) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb");
    if (!rw) return nullptr;
    const bool photo = path->size() > 4 && path->compare(path->size() - 4, 4, ".jpg") == 0;
    if (!photo || minScale >= 1) return IMG_Load_RW(rw, 1);
    size_t size = 0;
    void* bytes = SDL_LoadFile_RW(rw, &size, 1);
    if (!bytes) return nullptr;
    SDL_Surface* surface = DecodeJpegAtLeast(bytes, size, minScale);
    if (!surface) surface = IMG_Load_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
    SDL_free(bytes);
    return surface;
}

SDL_Texture* TextureCache::Prepare(SDL_Surface* surface, float scale, float* heldX, float* heldY) {
    *heldX = *heldY = 1;
    if (!surface || !renderer_) return nullptr;
    const int w = static_cast<int>(std::ceil(static_cast<float>(surface->w) * scale));
    const int h = static_cast<int>(std::ceil(static_cast<float>(surface->h) * scale));
    // Within a few percent of its size, or tiny, a picture is kept as it is.
    if (scale >= 0.95f || w < 4 || h < 4) {
        // One pixel format for every picture: the software rasteriser copies fast only
        // between 32-bit pixels.
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? nullptr
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Texture* native = UploadSurface(renderer_, argb ? argb : surface);
        if (argb) SDL_FreeSurface(argb);
        return native;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* smaller = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* native = nullptr;
    if (argb && smaller && SDL_SoftStretchLinear(argb, nullptr, smaller, nullptr) == 0) {
        native = UploadSurface(renderer_, smaller);
        *heldX = static_cast<float>(w) / static_cast<float>(surface->w);
        *heldY = static_cast<float>(h) / static_cast<float>(surface->h);
    }
    SDL_FreeSurface(smaller);
    SDL_FreeSurface(argb);
    if (native) return native;
    *heldX = *heldY = 1;
    return UploadSurface(renderer_, surface);
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;

    std::shared_ptr<Texture> texture;
    int width = 0, height = 0;
    const std::optional<std::string> path = Resources::ResolvePath(name, {".png", ".jpg"});
    if (path && ReadPictureSize(*path, &width, &height)) {
        // Its size is all layout needs; the pixels are read when it is first drawn.
        texture = std::make_shared<Texture>(nullptr, width, height, name, alive_);
        // A photo has no alpha channel: drawn at full strength it is copied, not blended.
        texture->SetOpaque(path->size() > 4 && path->compare(path->size() - 4, 4, ".jpg") == 0);
        std::weak_ptr<void> alive = alive_;
        texture->SetPreparer([this, alive, name, width, height](float atLeast, float* heldX,
                                                                float* heldY) -> SDL_Texture* {
            if (alive.expired()) return nullptr;
            SDL_Texture* native = nullptr;
            const float scale = std::min(1.0f, std::max(ScreenScale(), atLeast));
            if (SDL_Surface* surface = Decode(name, scale)) {
                // A photo decoded smaller already is scaled only by what is left.
                native = Prepare(surface, scale * static_cast<float>(width) / static_cast<float>(surface->w),
                                 heldX, heldY);
                // A file whose pixels disagree with its header still fills the picture's place.
                *heldX *= static_cast<float>(surface->w) / static_cast<float>(width);
                *heldY *= static_cast<float>(surface->h) / static_cast<float>(height);
                SDL_FreeSurface(surface);
            }
            if (!native) {
                Log::Write("Damaged picture \"" + name + "\": drawing a placeholder");
                *heldX = 64.0f / static_cast<float>(width);
                *heldY = 64.0f / static_cast<float>(height);
                return PlaceholderPixels();
            }
            SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
            return native;
        });
    } else if (SDL_Surface* surface = Decode(name)) {
        float heldX = 1, heldY = 1;
        if (SDL_Texture* native = Prepare(surface, ScreenScale(), &heldX, &heldY)) {
            SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
            texture = std::make_shared<Texture>(nullptr, surface->w, surface->h, name, alive_);
            texture->ReplaceHeld(native, heldX, heldY);
            texture->SetOpaque(Opaque(surface));
        }
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        Log::Write("Missing picture \"" + name + "\": drawing a placeholder");
        texture = Placeholder(name);
    }
    cache_[name] = texture;
    return texture;
}

bool TextureCache::Refine() {
    bool any = false;
    for (auto& [name, texture] : cache_) {
        const float held = std::max(texture->HeldScaleX(), texture->HeldScaleY());
        const float drawn = texture->DrawnScale();
        const int steady = texture->EndFrameScale();
        // A tenth of slack: a picture a little larger than it is held hardly blurs.
        if (texture->IsPlaceholder() || held >= 1 || drawn <= held * 1.1f) {
            texture->SetFramesLarger(0);
            continue;
        }
        // A picture growing (a popup easing in, overshooting its size) is drawn stretched a few
        // frames and read again once it rests, at the size it rests at: one read instead of
        // one per step of the ease, none in the middle of the animation. One that never rests
        // is read again after half a second.
        texture->SetFramesLarger(texture->FramesLarger() + 1);
        if (steady < 3 && texture->FramesLarger() < 30) {
            // The frames it rests for must come even when nothing else moves.
            Runtime::RequestRedraw();
            continue;
        }
        SDL_Surface* surface = Decode(name);
        if (!surface) continue;
        float heldX = 1, heldY = 1;
        if (SDL_Texture* native = Prepare(surface, std::min(1.0f, drawn), &heldX, &heldY)) {
            SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
            texture->ReplaceHeld(native, heldX, heldY);
            any = true;
        }
        SDL_FreeSurface(surface);
    }
    return any;
}

std::shared_ptr<Texture> TextureCache::FromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface || !renderer_) return nullptr;
    // One pixel format for every picture: the software rasteriser has fast copies only between
    // 32-bit pixels, and a picture without alpha (a photo backdrop) is then copied without blending.
    const bool opaque = Opaque(surface);
    SDL_Surface* converted = nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted) surface = converted;
    }
    SDL_Texture* native = UploadSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    if (converted) SDL_FreeSurface(converted);
    if (!native) return nullptr;
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    auto texture = std::make_shared<Texture>(native, w, h, name, alive_);
    texture->SetOpaque(opaque);
    return texture;
}

std::shared_ptr<Texture> TextureCache::CreateTarget(int width, int height, const std::string& name) {
    if (!renderer_ || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* native =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!native) {
        Log::Write("Cannot create a camera target " + std::to_string(width) + "x" + std::to_string(height) +
                   ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(native, width, height, name, alive_, false, true);
}

std::shared_ptr<Texture> TextureCache::White() {
    if (white_) return white_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    white_ = FromSurface(s, "white");
    SDL_FreeSurface(s);
    if (white_) white_->SetFlat(true);
    return white_;
}

std::shared_ptr<Texture> TextureCache::SoftDot() {
    if (softDot_) return softDot_;
    const int size = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = d >= 1 ? 0 : (1 - d) * (1 - d);
            pixels[y * stride + x] = (static_cast<Uint32>(a * 255) << 24) | 0xFFFFFFu;
        }
    }
    softDot_ = FromSurface(s, "soft dot");
    SDL_FreeSurface(s);
    if (softDot_) softDot_->SetRound(true);
    return softDot_;
}

SDL_Texture* TextureCache::PlaceholderPixels() {
    // Loud magenta checks: a missing picture must be noticed on screen, not hidden.
    const int size = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* native = nullptr;
    if (s) {
        for (int y = 0; y < size; y += 16) {
            for (int x = 0; x < size; x += 16) {
                SDL_Rect r{x, y, 16, 16};
                const bool dark = ((x + y) / 16) % 2 == 0;
                SDL_FillRect(s, &r, dark ? 0xFFFF00FFu : 0xFF202020u);
            }
        }
        if (renderer_) native = UploadSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    return native;
}

std::shared_ptr<Texture> TextureCache::Placeholder(const std::string& name) {
    return std::make_shared<Texture>(PlaceholderPixels(), 64, 64, name, alive_, true);
}

}  // namespace engine
