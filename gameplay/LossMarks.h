#pragma once

#include <vector>

namespace engine {
class Node;
}
class RTTileDataSource;

// The post-mortem's marks over the board: the pick that lost the win gets a warm ring and a
// cross, the pick that would have kept it a gold ring and the pointing hand of the how-to-play.
// They differ in shape as well as colour, so every player tells them apart. They are drawn above
// everything, in a holder of their own under the board's root, so the tiles' own looks (lift,
// focus, row order) never touch them; destroying the holder takes them all away.
namespace LossMarks {

enum class Kind { Lost, Winning };

struct Mark {
    RTTileDataSource* tile = nullptr;
    Kind kind = Kind::Winning;
};

// Marks the tiles in a new holder under `root`; the holder, for the caller to destroy.
engine::Node* Show(engine::Node* root, const std::vector<Mark>& marks);

}  // namespace LossMarks
