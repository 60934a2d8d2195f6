#pragma once

#include "engine/Math.h"
#include "engine/render/Affine.h"

struct SDL_Renderer;

namespace engine {

class Texture;

// Draws a picture (or part of it) into a rectangle of some local space, the local
// space mapped to screen pixels by an affine transform whose local y points up.
class Painter {
  public:
    // source: pixels of the texture (y down); width 0 means the whole texture.
    static void DrawQuad(SDL_Renderer* renderer, const Texture& texture, Rect source, Rect local,
                         const Affine& toScreen, Color color, bool flipX = false, bool flipY = false);
    // A picture stretched with its borders kept (left, bottom, right, top in texture
    // pixels), each border drawn at borderScale local units per pixel.
    static void DrawSliced(SDL_Renderer* renderer, const Texture& texture, const float border[4],
                           float borderScale, Rect local, const Affine& toScreen, Color color);
    // Fills the whole target with a colour, replacing what is there.
    static void Clear(SDL_Renderer* renderer, Color color);
    // Limits what follows to a rectangle of screen pixels; none lifts the limit.
    static void SetClip(SDL_Renderer* renderer, const Rect* screen);
};

}  // namespace engine
