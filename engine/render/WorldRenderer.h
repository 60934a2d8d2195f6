#pragma once

struct SDL_Renderer;

namespace engine {

class Camera;

// Draws the world: every camera with a target texture into its texture, then the
// main camera onto the screen. Sprites and world particles go by sorting layer,
// then order in layer, then hierarchy order (current scene first, then the kept root).
class WorldRenderer {
  public:
    static void DrawCameraTargets(SDL_Renderer* renderer);
    static void DrawMain(SDL_Renderer* renderer);
    static void DrawCamera(SDL_Renderer* renderer, const Camera& camera);
    // Sprites and emitters drawn by the last frame (a check for tests and benchmarks).
    static int LastDrawCount();
};

}  // namespace engine
