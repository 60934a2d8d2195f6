#include "engine/app/DesktopMotion.h"

#include <emscripten.h>

#include "engine/Motion.h"

// The page's own wish for less motion, as the browser reports the player's system setting.
// The formatter would split the page's script as if it were C++.
// clang-format off
EM_JS(int, tessera_prefers_reduced_motion, (), {
    return typeof matchMedia == "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

namespace engine {

void DesktopMotion::Install() {
    if (Motion::Chosen()) return;
    const bool reduce = tessera_prefers_reduced_motion() != 0;
    Motion::SetDesktopAsk([reduce] { return std::optional<bool>(reduce); });
}

}  // namespace engine
