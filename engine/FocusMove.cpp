/*
 * Turns an arrow key's name into a direction and picks the point that direction leads to. The
 * search is a single pass over the caller's list that keeps the best candidate so far, and it
 * holds no state between calls.
 */
#include "engine/FocusMove.h"

#include <cmath>

namespace engine {

std::optional<FocusDirection> FocusDirectionOfKey(const std::string& keyName) {
    if (keyName == "Left") return FocusDirection::Left;
    if (keyName == "Right") return FocusDirection::Right;
    if (keyName == "Up") return FocusDirection::Up;
    if (keyName == "Down") return FocusDirection::Down;
    return std::nullopt;
}

std::optional<size_t> NearestInDirection(Vector2 from, std::span<const Vector2> points,
                                         FocusDirection direction, int skip, float slack) {
    std::optional<size_t> best;
    float bestScore = 0, bestAcross = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (static_cast<int>(i) == skip) continue;
        const Vector2 d = points[i] - from;
        // Along is signed, positive ahead of the start; across loses its sign below, so both sides
        // count alike.
        float along = 0, across = 0;
        switch (direction) {
            case FocusDirection::Left:
                along = -d.x, across = d.y;
                break;
            case FocusDirection::Right:
                along = d.x, across = d.y;
                break;
            case FocusDirection::Up:
                along = -d.y, across = d.x;
                break;
            case FocusDirection::Down:
                along = d.y, across = d.x;
                break;
        }
        across = std::fabs(across);
        if (along <= slack || along < across) continue;
        // Moving right, a point at (3, 1) scores 5 and one at (4, 0) scores 4, so the farther
        // point in line wins.
        const float score = along + 2 * across;
        // Strict comparisons leave the earlier point in place on a full tie.
        if (!best || score < bestScore || (score == bestScore && across < bestAcross)) {
            best = i;
            bestScore = score;
            bestAcross = across;
        }
    }
    return best;
}

}  // namespace engine
