// Checks that each PNG given exists and shows a drawn frame: enough distinct
// colours and enough contrast that it cannot be a blank or single-colour screen.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <set>

// Returns 2 when no file is given, 1 when at least one file fails and 0 otherwise. A bad file
// doesn't end the loop, so one run reports on them all.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SHOT.png...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        SDL_Surface* loaded = IMG_Load(argv[i]);
        if (!loaded) {
            std::fprintf(stderr, "%s: cannot read the screenshot (%s)\n", argv[i], IMG_GetError());
            ++failures;
            continue;
        }
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        std::set<Uint32> colours;
        int minLuma = 255, maxLuma = 0;
        // Sampling each third row and column reads about a ninth of the pixels.
        for (int y = 0; y < s->h; y += 3) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; x += 3) {
                const Uint32 p = row[x] & 0xFFFFFF;
                // Dropping the low three bits of each channel merges near shades: 0x17 and 0x10
                // both become 0x10, so slight noise adds few colours.
                colours.insert(p & 0xF8F8F8);
                const int luma =
                    static_cast<int>(((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10;
                if (luma < minLuma) minLuma = luma;
                if (luma > maxLuma) maxLuma = luma;
            }
        }
        // Both limits must hold: a black and white picture has contrast 255 but only two colours,
        // so it fails.
        const bool drawn = colours.size() >= 64 && maxLuma - minLuma >= 64;
        std::printf("%s: %dx%d, %zu colours, contrast %d%s\n", argv[i], s->w, s->h, colours.size(),
                    maxLuma - minLuma, drawn ? "" : "  <- looks blank");
        if (!drawn) ++failures;
        SDL_FreeSurface(s);
    }
    return failures == 0 ? 0 : 1;
}
