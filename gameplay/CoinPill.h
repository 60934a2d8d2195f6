#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The player's coins on a blue pill with a coin on its left end: the top bar's, and the copy the
// more-boosters dialog holds above its backdrop. Returns the count's label.
engine::Label* CoinPill(engine::Node* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 pos);
