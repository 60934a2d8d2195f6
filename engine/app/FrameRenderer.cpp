#include "engine/app/FrameRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/FrameCompositor.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FrameRenderer::Render(Graphics& graphics) {
    if (!graphics.Renderer()) return;
    Record(graphics);
    graphics.Compositor().Draw(graphics.Frame());
}

void FrameRenderer::Record(Graphics& graphics) {
    SDL_Renderer* renderer = graphics.Renderer();
    if (!renderer) return;
    const int w = graphics.PixelWidth(), h = graphics.PixelHeight();
    Screen::SetSize(w, h);
    UiSystem::Layout();
    // Camera targets are drawn at once: the frame shows them as pictures.
    WorldRenderer::DrawCameraTargets(renderer);
    DrawList& frame = graphics.Frame();
    frame.Begin(w, h);
    Painter::Clear(renderer, Color(0, 0, 0, 1));
    WorldRenderer::DrawMain(renderer);
    UiSystem::Draw(renderer);
    frame.End();
}

}  // namespace engine
