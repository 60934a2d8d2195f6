#pragma once

// An axis-aligned rectangle in board space: (x, y) is its lower-left corner.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
