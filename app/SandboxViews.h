#pragma once

#include "app/SandboxHud.h"
#include "app/SandboxRewardPopup.h"

namespace engine {
class Camera;
class ParticleEmitter;
}  // namespace engine

class RTTileMapDataSource;

// What the sandbox's builders hand the controller: each view owns its nodes, and the
// controller talks to views (this world, the HUD, the reward popup), never to their widgets.

// The world: camera, the game's own board views with their tray, and the sparkle over the board.
struct SandboxWorld {
    engine::Camera* camera = nullptr;
    RTTileMapDataSource* board = nullptr;
    engine::ParticleEmitter* sparkle = nullptr;
};
