#pragma once

#include "engine/render/Affine.h"

struct SDL_Renderer;

namespace engine {

class ParticleEmitter;

// Draws an emitter's live particles, its node's local space mapped to the screen.
class ParticleRenderer {
  public:
    static void Draw(SDL_Renderer* renderer, const ParticleEmitter& emitter, const Affine& toScreen,
                     float alpha);
};

}  // namespace engine
