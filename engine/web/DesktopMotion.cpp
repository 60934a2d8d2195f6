#include "engine/app/DesktopMotion.h"

#include <emscripten.h>

#include "engine/Motion.h"

// The page's own wish for less motion, as the browser reports the player's system setting.
// Plain equality only: the preprocessor quotes this body token by token, and a strict equality
// would reach the page split in two.
EM_JS(int, tessera_prefers_reduced_motion, (), {
    if (typeof matchMedia != "function") return 0;
    return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

namespace engine {

void DesktopMotion::Install() {
    if (Motion::Chosen()) return;
    const bool reduce = tessera_prefers_reduced_motion() != 0;
    Motion::SetDesktopAsk([reduce] { return std::optional<bool>(reduce); });
}

}  // namespace engine
