#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<int>(0)) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    cache_.clear();
    white_.reset();
    softDot_.reset();
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;

    SDL_Surface* surface = nullptr;
    if (auto path = Resources::ResolvePath(name, {".png", ".jpg"})) {
        if (SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb")) surface = IMG_Load_RW(rw, 1);
    }
    std::shared_ptr<Texture> texture;
    if (surface) {
        texture = FromSurface(surface, name);
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        Log::Write("Missing picture \"" + name + "\": drawing a placeholder");
        texture = Placeholder(name);
    }
    cache_[name] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::FromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface || !renderer_) return nullptr;
    // One pixel format for every picture: the software rasteriser has fast copies only between
    // 32-bit pixels, and a picture without alpha (a photo backdrop) is then copied without blending.
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette &&
                        !SDL_HasColorKey(surface);
    SDL_Surface* converted = nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted) surface = converted;
    }
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer_, surface);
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
    return softDot_;
}

std::shared_ptr<Texture> TextureCache::Placeholder(const std::string& name) {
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
        if (renderer_) native = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    return std::make_shared<Texture>(native, size, size, name, alive_, true);
}

}  // namespace engine
