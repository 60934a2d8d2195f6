#include "engine/app/FrameRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/FrameCompositor.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FrameRenderer::Render(Graphics& graphics) {
    if (!graphics.Renderer()) return;
    Record(graphics);
    // A picture resting larger than it is held is read again at that size, and the frame
    // recorded again, so it is never blurred at rest (once per picture and size). Only a
    // frame that is shown counts towards the rest.
    if (graphics.Textures().Refine()) Record(graphics);
    graphics.Compositor().Draw(graphics.Frame());
}

void FrameRenderer::RenderAsShown(Graphics& graphics) {
    // A picture is read again once it has rested three frames and stretched smoothly from the
    // second; one more frame draws what those decided.
    constexpr int SETTLE_FRAMES = 5;
    for (int i = 0; i < SETTLE_FRAMES; ++i) Render(graphics);
}

void FrameRenderer::Record(Graphics& graphics) {
    SDL_Renderer* renderer = graphics.Renderer();
    if (!renderer) return;
    const int w = graphics.PixelWidth(), h = graphics.PixelHeight();
    Screen::SetSize(w, h);
    UiSystem::Layout();
    DrawList& frame = graphics.Frame();
    auto record = [&] {
        // Camera targets are drawn at once: the frame shows them as pictures.
        WorldRenderer::DrawCameraTargets(renderer);
        frame.Begin(w, h);
        Painter::Clear(renderer, Color(0, 0, 0, 1));
        WorldRenderer::DrawMain(renderer);
        UiSystem::Draw(renderer);
        frame.End();
    };
    record();
}

}  // namespace engine
