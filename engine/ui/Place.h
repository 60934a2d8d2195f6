#pragma once

#include "engine/Math.h"

namespace engine {

// The nine points of a parent's rectangle a UI node can hang from.
enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// The point as fractions of the rectangle (y up: Top is {0.5, 1}).
Vector2 AnchorPoint(Anchor anchor);

// Where a fixed-size UI node sits in its parent: its pivot lands at offset from the
// anchor, in canvas units with y up. Name the fields you set:
//   Place{.anchor = Anchor::Top, .offset = {0, -110}, .size = {1080, 200}}
// The pivot (fractions of the node's own size) defaults to its centre.
struct Place {
    Anchor anchor = Anchor::Center;
    Vector2 offset{0, 0};
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};

// A node that fills its parent, inset by these margins (canvas units).
struct Fill {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    static Fill Margin(float all) { return {all, all, all, all}; }
};

}  // namespace engine
