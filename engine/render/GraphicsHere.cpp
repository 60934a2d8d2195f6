#include <SDL.h>

#include <filesystem>

#include "engine/render/Graphics.h"

namespace engine {

// A render node under /dev/dri is a GPU worth drawing with; without one, OpenGL would run on
// the processor, slower than drawing in software.
RendererMode Graphics::ResolveHere(RendererMode asked) {
    bool node = false;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        node = node || it->path().filename().string().rfind("renderD", 0) == 0;
    }
    return Resolve(asked, node, SDL_getenv("LIBGL_ALWAYS_SOFTWARE"), SDL_getenv("GALLIUM_DRIVER"));
}

bool Graphics::ShowsWithFirstFrameHere() { return true; }

}  // namespace engine
