#pragma once

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

// The active tile set's pictures: a tile shows picture number textureKey. A slot may be null
// when its picture could not be loaded.
using TileSprites = std::vector<std::shared_ptr<engine::Texture>>;
