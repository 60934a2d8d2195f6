#include "engine/render/Graphics.h"

namespace engine {

// A page draws through WebGL wherever the browser offers it: drawing a phone's screen at its
// full pixel ratio in software would take several frames' time. Where WebGL is refused the
// renderer falls back to software by itself.
RendererMode Graphics::ResolveHere(RendererMode asked) { return Resolve(asked, true, nullptr, nullptr); }

bool Graphics::ShowsWithFirstFrameHere() { return false; }

}  // namespace engine
