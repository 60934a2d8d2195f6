/*
 * Makes textures from surfaces and, under the software renderer, gives direct read access to their
 * pixels. UploadSurface creates a streaming ARGB8888 texture there, the one kind ReadTexturePixels
 * accepts; under another renderer it creates SDL's static kind, for which the read returns false.
 */
#include "engine/render/TexturePixels.h"

#include <SDL.h>

namespace engine {

SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* converted = nullptr;
    // SDL_UpdateTexture copies rows as they are, without converting, so the surface must already
    // match the texture's format. The converted copy belongs to this function and is freed below;
    // the caller's own surface is left to the caller.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return nullptr;
        surface = converted;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (converted) SDL_FreeSurface(converted);
    return texture;
}

bool ReadTexturePixels(SDL_Texture* texture, TexturePixels* out) {
    if (!texture) return false;
    int access = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, &access, &out->width, &out->height) != 0) return false;
    // By now out may already hold a new width and height, so only a true result means that its
    // fields belong together.
    if (access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888) return false;
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &out->pitch) != 0) return false;
    // The software rasteriser hands out the texture's own pixels and unlocking copies nothing,
    // so they stay readable until the texture changes or goes.
    SDL_UnlockTexture(texture);
    out->pixels = static_cast<const uint32_t*>(pixels);
    return true;
}

}  // namespace engine
