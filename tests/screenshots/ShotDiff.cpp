// Compares two screenshots of the same frame: exits 0 when they have the same size and
// the mean difference per channel and the share of clearly different pixels stay small.
// Two renderers filter and blend a little differently, so a few levels apart is alike.
//   tessera_shotdiff A.png B.png [MAX_MEAN [MAX_SHARE]]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s A.png B.png [MAX_MEAN [MAX_SHARE]]\n", argv[0]);
        return 2;
    }
    const double maxMean = argc > 3 ? std::atof(argv[3]) : 2.0;
    const double maxShare = argc > 4 ? std::atof(argv[4]) : 0.02;
    SDL_Surface* img[2] = {};
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* loaded = IMG_Load(argv[1 + i]);
        if (!loaded) {
            std::fprintf(stderr, "%s: cannot read the screenshot (%s)\n", argv[1 + i], IMG_GetError());
            return 1;
        }
        img[i] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (img[0]->w != img[1]->w || img[0]->h != img[1]->h) {
        std::fprintf(stderr, "the screenshots differ in size: %dx%d and %dx%d\n", img[0]->w, img[0]->h,
                     img[1]->w, img[1]->h);
        return 1;
    }
    double sum = 0;
    long far = 0;
    const long pixels = static_cast<long>(img[0]->w) * img[0]->h;
    for (int y = 0; y < img[0]->h; ++y) {
        const auto* a =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img[0]->pixels) + y * img[0]->pitch);
        const auto* b =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img[1]->pixels) + y * img[1]->pitch);
        for (int x = 0; x < img[0]->w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(static_cast<int>((a[x] >> shift) & 255) -
                                       static_cast<int>((b[x] >> shift) & 255));
                sum += d;
                worst = d > worst ? d : worst;
            }
            if (worst > 24) ++far;
        }
    }
    const double mean = sum / (3.0 * static_cast<double>(pixels));
    const double share = static_cast<double>(far) / static_cast<double>(pixels);
    std::printf("mean difference %.3f per channel, %.4f of the pixels clearly apart\n", mean, share);
    SDL_FreeSurface(img[0]);
    SDL_FreeSurface(img[1]);
    return mean <= maxMean && share <= maxShare ? 0 : 1;
}
