/*
 * Draws each live particle as a square quad through Painter, fading its colour from start to end
 * over its lifetime. The extra alpha scales only the opacity, and the emitter is left unchanged.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

void ParticleRenderer::Draw(SDL_Renderer* renderer, const ParticleEmitter& emitter, const Affine& toScreen,
                            float alpha) {
    Graphics* g = Graphics::Current();
    // The emitter's own picture comes first, then the soft dot of the current graphics; with
    // neither, nothing is drawn.
    std::shared_ptr<Texture> texture =
        emitter.texture ? emitter.texture : (g ? g->Textures().SoftDot() : nullptr);
    if (!texture) return;
    for (const auto& p : emitter.Particles()) {
        const float t = std::min(1.0f, p.age / p.lifetime);
        const Color c{Lerp(emitter.startColor.r, emitter.endColor.r, t),
                      Lerp(emitter.startColor.g, emitter.endColor.g, t),
                      Lerp(emitter.startColor.b, emitter.endColor.b, t),
                      Lerp(emitter.startColor.a, emitter.endColor.a, t) * alpha};
        // Particle space goes to node space and then to the screen. The quad is centred on the
        // origin, so it turns about its own middle.
        const Affine m = toScreen * Affine::TRS(p.position, p.rotation, {1, 1});
        Painter::DrawQuad(renderer, *texture, {}, Rect(-p.size / 2, -p.size / 2, p.size, p.size), m, c);
    }
}

}  // namespace engine
