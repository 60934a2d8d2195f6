#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Affine.h"

struct SDL_Renderer;

namespace engine {

class Graphic;
class Node;

// The UI pass: lays out every canvas, draws it, and finds what a screen point hits.
class UiSystem {
  public:
    // Top-level canvases in drawing order: the current scene's in hierarchy order,
    // then the kept root's.
    static std::vector<Node*> Canvases();
    // Sets every UI node's localPosition and screen matrix from its RectTransform.
    static void Layout();
    static void Draw(SDL_Renderer* renderer);
    // The top-most graphic that catches pointer events at the screen point (after a
    // layout), or nullptr.
    static Graphic* Raycast(Vector2 screen);
    // Every graphic that catches pointer events at the point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
};

}  // namespace engine
