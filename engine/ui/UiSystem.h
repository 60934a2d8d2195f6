#pragma once

#include <functional>
#include <string>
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

    // A UI node a player can see: active, not faded out, with some of its rectangle on
    // screen and inside its masks.
    struct Seen {
        Node* node = nullptr;
        // The visible part of its rectangle, in screen pixels.
        Rect bounds;
    };
    // The visible UI nodes of that name in drawing order (the last is the top-most), after a layout.
    static std::vector<Seen> Visible(const std::string& name);
    // The visible UI nodes the test accepts, in drawing order, after a layout.
    static std::vector<Seen> VisibleWhere(const std::function<bool(Node*)>& accept);
};

}  // namespace engine
