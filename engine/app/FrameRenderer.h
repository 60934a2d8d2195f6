#pragma once

namespace engine {

class Graphics;

// One whole frame: clear, camera targets, the world through the main camera, then
// the canvases (the current scene's, then the kept popup layer). The order of the
// passes lives here, above both, so the world renderer and the UI never call each other.
class FrameRenderer {
  public:
    static void Render(Graphics& graphics);
    // Records the frame's draws into graphics.Frame() without drawing them.
    static void Record(Graphics& graphics);
};

}  // namespace engine
