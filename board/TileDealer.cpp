#include "board/TileDealer.h"

#include <numeric>
#include <vector>

#include "board/BoardLog.h"
#include "core/Util.h"

bool TileDealer::Deal(RTTileMap& board, int32_t spriteCount) {
    // The picture list below is as long as the set: a set of hundreds of millions is damage.
    if (board.totalArt < 1 || board.totalArt > spriteCount || spriteCount > RTTileMap::MAX_TILE_SET_SIZE) {
        BoardLog::Write("Oops... CANNOT DEAL " + std::to_string(board.totalArt) + " PICTURES FROM A SET OF " +
                        std::to_string(spriteCount));
        return false;
    }
    std::vector<int32_t> pictures(static_cast<size_t>(spriteCount));
    std::iota(pictures.begin(), pictures.end(), 0);
    Util::Shuffle(pictures);

    // Counted from the tiles actually on the board, so a map whose totalTile disagrees still
    // gets every tile dealt.
    std::vector<RTTilePtr> tiles = board.FlatTileMap();
    std::vector<int32_t> keys;
    keys.reserve(tiles.size() + 2);
    size_t next = 0;
    for (size_t t = 0; t < tiles.size(); t += 3) {
        keys.insert(keys.end(), 3, pictures[next]);
        next = (next + 1) % static_cast<size_t>(board.totalArt);
    }
    Util::Shuffle(keys);
    for (size_t k = 0; k < tiles.size(); ++k) tiles[k]->textureKey = keys[k];
    return true;
}
