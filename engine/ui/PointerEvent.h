#pragma once

#include "engine/Math.h"

namespace engine {

class Node;

// One pointer's event. Positions are screen pixels from the top-left corner.
// Mouse buttons have ids -1 (left), -2 (right), -3 (middle); touches 0, 1, 2 …
struct PointerEvent {
    int pointerId = -1;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The node hit by the raycast that started the press.
    Node* pressTarget = nullptr;

    // The left mouse button or the first finger: what drags pages and lists.
    bool IsPrimary() const { return pointerId == -1 || pointerId == 0; }
};

}  // namespace engine
