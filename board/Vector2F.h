#pragma once

// A point in the board's local world space (y grows upwards).
struct Vector2F {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const Vector2F&, const Vector2F&) = default;
};
