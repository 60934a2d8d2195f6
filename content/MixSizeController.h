#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}

// Base of every scene controller: it knows the scene's main canvas and nothing more, so a
// scene's layout code can reach it the same way in every scene.
class MixSizeController : public engine::Component {
  public:
    engine::Node* mainCanvas = nullptr;
};
