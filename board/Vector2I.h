#pragma once

#include <cstdint>
#include <string>

#include "board/MapDimension.h"

// A grid position: x is the column, y the row (row 0 at the top).
struct Vector2I {
    int32_t x = 0;
    int32_t y = 0;

    static const Vector2I zero;

    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

    // The cell index of this position.
    constexpr int32_t CellIndex() const { return MapDimension::GetCellIndex(y, x); }

    friend constexpr bool operator==(const Vector2I&, const Vector2I&) = default;
};

inline constexpr Vector2I Vector2I::zero{0, 0};

constexpr int MapDimension::GetCellIndex(Vector2I v) { return GetCellIndex(v.y, v.x); }
