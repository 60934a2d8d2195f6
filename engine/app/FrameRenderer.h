#pragma once

namespace engine {

class Graphics;

// One whole frame: clear, camera targets, the world through the main camera, then
// the canvases (the current scene's, then the kept popup layer). The order of the
// passes lives here, above both, so the world renderer and the UI never call each other.
class FrameRenderer {
  public:
    static void Render(Graphics& graphics);
    // The frame as a window shows it once it has stood a moment: drawn again over the frames in
    // which a window would stretch resting pictures smoothly and read them at their size. A
    // run that draws only the frames somebody looks at (headless screenshots) draws these.
    static void RenderAsShown(Graphics& graphics);
    // Records the frame's draws into graphics.Frame() without drawing them.
    static void Record(Graphics& graphics);
};

}  // namespace engine
