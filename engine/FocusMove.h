#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/Math.h"

namespace engine {

enum class FocusDirection { Left, Right, Up, Down };

// The arrow keys (and a controller's pad, which sends them): nothing for any other key.
std::optional<FocusDirection> FocusDirectionOfKey(const std::string& keyName);

// Where an arrow key takes a focus: the nearest point ahead of `from` in that direction.
// Points are in a space with y growing downwards (screen pixels, or board cells).
//
// A point is ahead when it lies further along the direction by more than `slack` and at
// least as far along as across (within 45° either side, so the four arrows between them
// reach every direction and a row drawn a little askew still reads as a row); among those
// the one with the smallest (distance along + 2 × distance across) wins, so the focus keeps
// to its row or column and only steps aside when nothing is in line.
// Ties go to the smaller distance across, then to the earlier point in the list, so the
// caller's order decides the rest. Nothing ahead: no move (the focus never wraps).
// `skip` is an index not to consider (the focused point itself), or -1.
std::optional<size_t> NearestInDirection(Vector2 from, std::span<const Vector2> points,
                                         FocusDirection direction, int skip = -1, float slack = 0.01f);

}  // namespace engine
