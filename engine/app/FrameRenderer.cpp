#include "engine/app/FrameRenderer.h"

#include <SDL.h>

#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FrameRenderer::Render(Graphics& graphics) {
    SDL_Renderer* renderer = graphics.Renderer();
    if (!renderer) return;
    Screen::SetSize(graphics.PixelWidth(), graphics.PixelHeight());
    UiSystem::Layout();
    WorldRenderer::DrawCameraTargets(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    WorldRenderer::DrawMain(renderer);
    UiSystem::Draw(renderer);
}

}  // namespace engine
