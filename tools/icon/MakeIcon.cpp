// Draws the desktop icon from the game's own tile art: a face with a fruit on it,
// square, on a transparent ground. Run at build time for each hicolor size.
//   tessera-make-icon RESOURCE_DIR SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
SDL_Texture* Load(SDL_Renderer* r, const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        std::fprintf(stderr, "tessera-make-icon: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessera-make-icon RESOURCE_DIR SIZE OUT.png\n");
        return 2;
    }
    const std::string root = argv[1];
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "tessera-make-icon: SIZE must be 16 to 1024, not %s\n", argv[2]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
    if (!r) {
        std::fprintf(stderr, "tessera-make-icon: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // The 2x art keeps small icons sharp after the scale-down.
    SDL_Texture* face = Load(r, root + "/ui/tile_face@2x.png");
    SDL_Texture* fruit = Load(r, root + "/tiles/fruits/00_apple.png");
    if (!face || !fruit) return 1;
    // A tile is 1.40 x 1.52 with its picture 1.0 wide: fit the tile's height to the icon.
    const float unit = static_cast<float>(size) / 1.60f;
    const float tileW = 1.40f * unit, tileH = 1.52f * unit;
    const SDL_FRect tile{(static_cast<float>(size) - tileW) / 2, (static_cast<float>(size) - tileH) / 2,
                         tileW, tileH};
    const SDL_FRect picture{(static_cast<float>(size) - unit) / 2, tile.y + (tileH - unit) / 2 - 0.06f * unit,
                            unit, unit};
    SDL_RenderCopyF(r, face, nullptr, &tile);
    SDL_RenderCopyF(r, fruit, nullptr, &picture);
    SDL_RenderPresent(r);
    if (IMG_SavePNG(out, argv[3]) != 0) {
        std::fprintf(stderr, "tessera-make-icon: cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    return 0;
}
