/*
 * Converts between screen pixels and the reference canvas, using the smaller of the width and
 * height ratios as the scale. Each call reads the screen size afresh, so a resize needs no update
 * here.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Canvas::ScaleFactor() {
    return std::min(static_cast<float>(Screen::Width()) / REFERENCE_WIDTH,
                    static_cast<float>(Screen::Height()) / REFERENCE_HEIGHT);
}

Vector2 Canvas::CanvasSize() {
    // On a 1080 × 2400 screen the ratios are 1 and 1.25, so the scale is 1 and the canvas measures
    // 1080 × 2400.
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Vector2 Canvas::ReferenceToScreen(Vector2 reference) {
    const float s = ScaleFactor();
    // The reference area is centred, and the spare pixels are split between both sides: at 1080 ×
    // 2400, oy is 240.
    const float ox = (static_cast<float>(Screen::Width()) - REFERENCE_WIDTH * s) / 2;
    const float oy = (static_cast<float>(Screen::Height()) - REFERENCE_HEIGHT * s) / 2;
    return {ox + reference.x * s, oy + reference.y * s};
}

Vector2 Canvas::ScreenToReference(Vector2 screen) {
    const float s = ScaleFactor();
    const float ox = (static_cast<float>(Screen::Width()) - REFERENCE_WIDTH * s) / 2;
    const float oy = (static_cast<float>(Screen::Height()) - REFERENCE_HEIGHT * s) / 2;
    // Points outside the reference area are not clamped: there, screen y 100 gives -140.
    return {(screen.x - ox) / s, (screen.y - oy) / s};
}

void Canvas::Awake() {
    if (!GetNode()->GetComponent<RectTransform>()) GetNode()->AddComponent<RectTransform>();
}

}  // namespace engine
