#pragma once

#include "engine/render/ParticleEmitter.h"

namespace engine {

// The game's particle effects, in one place so every screen sparkles alike.
// World presets are in world units (a tile is 1.28), canvas presets in canvas units.
namespace ParticlePresets {

// A short burst of stars over the board when three alike clear (world).
ParticleDef ClearSparkle();
// The pop of a three cleared in the tray: stars thrown out of the three's middle, falling as
// they fade (world, in the tray's units; lives at most MATCH_POP_SECONDS).
ParticleDef MatchPop();
inline constexpr float MATCH_POP_SECONDS = 0.55f;
// Stars rising from a reward popup while it is open (canvas).
ParticleDef RewardSparkle();
// Soft warm light pulsing behind a reward (canvas); plays as soon as it is shown.
ParticleDef RewardGlow();

}  // namespace ParticlePresets

}  // namespace engine
