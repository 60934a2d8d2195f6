#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The software rasteriser keeps every picture as plain pixels; pictures made here stay where
// the engine can read those pixels, so the commonest draws can be blended by hand, several
// pixels at a time, instead of one by one.

// A texture of the surface's pixels: in software a streaming one (readable), else the
// renderer's usual kind. Blends by alpha; none when it cannot be made.
SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface);

// The pixels of a texture (32 bits, alpha in the top byte), for reading only, while the
// frame is drawn. False for a texture that keeps them out of reach (a camera's target, a
// GPU texture).
struct TexturePixels {
    const uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes per row
    int width = 0;
    int height = 0;
    const uint32_t* Row(int y) const {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                 static_cast<long>(y) * pitch);
    }
};
bool ReadTexturePixels(SDL_Texture* texture, TexturePixels* out);

}  // namespace engine
