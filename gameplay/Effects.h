#pragma once

namespace engine {
class Node;
}

namespace Effects {

// Plays (or stops) every particle effect among the node's children.
void PlayAll(engine::Node* root, bool play);

}  // namespace Effects
