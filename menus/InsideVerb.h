#pragma once

#include <string>

namespace engine {
class Node;
}

// The game's "expect-inside NAME" script line: every visible node of that name, and each
// picture and text drawn in it, lies inside the window (a card, a button or a top bar that a
// window's shape pushes past an edge fails the run). What a mask clips is left out: a
// scrolled list's rows may lie beyond it.
namespace InsideVerb {
void Register();
// Empty when the node and what it draws are inside a window of that size; otherwise which
// piece reaches out, and where.
std::string Check(const engine::Node* node, float width, float height);
}  // namespace InsideVerb
