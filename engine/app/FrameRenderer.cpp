#include "engine/app/FrameRenderer.h"

#include <SDL.h>

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FrameRenderer::Render(Graphics& graphics) {
    SDL_Renderer* renderer = graphics.Renderer();
    if (!renderer) return;
    Screen::SetSize(graphics.PixelWidth(), graphics.PixelHeight());
    UiSystem::Layout();
    auto draw = [renderer] {
        WorldRenderer::DrawCameraTargets(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        WorldRenderer::DrawMain(renderer);
        UiSystem::Draw(renderer);
    };
    draw();
    // A picture shown larger than it is held is read again at that size, and the frame drawn
    // again, so no frame ever shows it blurred (this happens once per picture and size).
    if (graphics.Textures().Refine()) draw();
}

}  // namespace engine
