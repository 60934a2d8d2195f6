#pragma once

// A position in a layer's local space; the board model always leaves z at 0.
struct Vector3F {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(const Vector3F&, const Vector3F&) = default;
};
