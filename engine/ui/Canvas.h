#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/ScreenSpace.h"

namespace engine {

// The root of a UI tree. Layout works on a 1080 × 1920 reference canvas scaled
// uniformly to the screen so that the whole reference area stays visible; the
// canvas itself covers the whole screen, so on a wider or taller screen it is
// larger than the reference in one direction (backgrounds that stretch fill it).
// Canvases draw after the world, those of the current scene first, in hierarchy
// order, then those of the kept root (the popup layer).
class Canvas : public Component, public ScreenSpaceRoot {
  public:
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    // Screen pixels per canvas unit.
    static float ScaleFactor();
    // The canvas size in canvas units (at least the reference size both ways).
    static Vector2 CanvasSize();
    // Script and test coordinates: canvas units from the top-left corner of the
    // reference area, y down, to screen pixels and back.
    static Vector2 ReferenceToScreen(Vector2 reference);
    static Vector2 ScreenToReference(Vector2 screen);

    void Awake() override;
};

}  // namespace engine
