/*
 * Keeps a list of the tiles free to pick beside a board, and plays picks and undos through that
 * board. Each move records the locks below the moved tile, lets the board act, then applies the
 * differences to the list. The hint searches read the same list from its end, so its order decides
 * which tiles they find. The list is built in full only by a reload, so a change made directly on
 * the board leaves it stale until then.
 */
#include "board/RTBoardInPlay.h"

#include <algorithm>

#include "board/RTTileOrder.h"

RTBoardInPlay::RTBoardInPlay(RTTileMap& board) : board_(&board) { ReloadUnlockedTiles(); }

void RTBoardInPlay::ReloadUnlockedTiles() {
    arrayUnlockedTiles.clear();
    for (const auto& layer : board_->arrayLayers) {
        for (const auto& tile : layer.arrayTiles) {
            if (!tile->locked) arrayUnlockedTiles.push_back(tile);
        }
    }
}

bool RTBoardInPlay::CheckMatch(int32_t textureKey) const {
    return board_->baggedTiles.CompletesThree(textureKey);
}

bool RTBoardInPlay::CheckGameOver(int32_t textureKey) const {
    if (CheckMatch(textureKey)) return false;
    // At most one slot left: the tile takes it (or finds none) without a three.
    return board_->baggedTiles.GetFreeSpaces() <= 1;
}

// Finds the tiles one layer down that share a cell with this one, the only tiles whose lock states
// a move compares. One lower tile can lie under several of the four cells, so it is added once.
std::vector<RTTilePtr> RTBoardInPlay::TouchedBelow(const RTTileData& tile) const {
    std::vector<RTTilePtr> touched;
    if (tile.layerIndex < 1) return touched;
    const RTLayer* below = board_->SearchLayerForIndex(tile.layerIndex - 1);
    if (below == nullptr) return touched;
    for (int32_t cell : tile.GetCellIndex()) {
        for (const auto& candidate : below->arrayTiles) {
            auto own = candidate->GetCellIndex();
            if (std::find(own.begin(), own.end(), cell) == own.end()) continue;
            if (std::find(touched.begin(), touched.end(), candidate) == touched.end())
                touched.push_back(candidate);
            break;
        }
    }
    return touched;
}

// Matches by pointer, so it needs the board's own record; a tile not in the list changes nothing.
void RTBoardInPlay::Forget(const RTTilePtr& tile) {
    auto it = std::find(arrayUnlockedTiles.begin(), arrayUnlockedTiles.end(), tile);
    if (it != arrayUnlockedTiles.end()) arrayUnlockedTiles.erase(it);
}

// Looks up by layer and cell instead of by pointer, so a tile from a cloned board leads to the
// live record.
RTTilePtr RTBoardInPlay::FindOnBoard(const RTTileData& tile) const {
    const RTLayer* layer = board_->SearchLayerForIndex(tile.layerIndex);
    return layer ? layer->TileAtCell(tile.cellIndex) : nullptr;
}

RTTileMove RTBoardInPlay::PickTile(const RTTilePtr& tile) {
    RTTileMove move;
    RTTilePtr record = tile ? FindOnBoard(*tile) : nullptr;
    if (!record || record->locked) return move;
    std::vector<RTTilePtr> touched = TouchedBelow(*record);
    // Lock states must be copied before the board acts, because the pick changes them on these
    // same records.
    std::vector<bool> wasLocked;
    for (const auto& t : touched) wasLocked.push_back(t->locked);
    move.placement = board_->PickTile(record);
    if (!move.placement.accepted) return move;
    move.tile = record;
    move.toBagged = true;
    for (size_t i = 0; i < touched.size(); ++i) {
        // A lower tile still held by another cover stays locked and is not reported.
        if (wasLocked[i] && !touched[i]->locked) move.unlocked.push_back(touched[i]);
    }
    arrayUnlockedTiles.insert(arrayUnlockedTiles.end(), move.unlocked.begin(), move.unlocked.end());
    Forget(record);
    return move;
}

RTTileMove RTBoardInPlay::UndoOneTile() {
    RTTileMove move;
    // Being a reference, this shows the list as it stands after the undo, which is how a refusal
    // is noticed below.
    auto& order = board_->baggedTiles.arrayFILOTiles;
    if (order.empty()) return move;
    RTTilePtr tile = order.back();
    std::vector<RTTilePtr> touched = TouchedBelow(*tile);
    std::vector<bool> wasLocked;
    for (const auto& t : touched) wasLocked.push_back(t->locked);
    board_->UndoOneTile();
    // The board refuses an undo with nowhere to go back to: the tile stays in the tray.
    if (!order.empty() && order.back() == tile) return move;
    move.tile = tile;
    for (size_t i = 0; i < touched.size(); ++i) {
        if (!wasLocked[i] && touched[i]->locked) move.locked.push_back(touched[i]);
    }
    if (!tile->locked) arrayUnlockedTiles.push_back(tile);
    for (const auto& covered : move.locked) Forget(covered);
    return move;
}

// May return fewer tiles than asked for, so a caller needing two must check the size.
std::vector<RTTilePtr> RTBoardInPlay::SearchMatchTile(int32_t textureKey, int32_t repeat) const {
    std::vector<RTTilePtr> found;
    if (repeat != 1 && repeat != 2) return found;
    for (auto it = arrayUnlockedTiles.rbegin(); it != arrayUnlockedTiles.rend(); ++it) {
        if ((*it)->textureKey != textureKey) continue;
        found.push_back(*it);
        if (static_cast<int32_t>(found.size()) == repeat) break;
    }
    return found;
}

std::optional<RepeatTile> RTBoardInPlay::SearchMatch3Tiles() const {
    // The free list from its end; the picture whose third tile comes first wins.
    const std::vector<RTTilePtr> scan(arrayUnlockedTiles.rbegin(), arrayUnlockedTiles.rend());
    std::optional<RepeatTile> first;
    auto firstAt = scan.end();
    for (RepeatTile& group : RepeatTile::GroupByPicture(scan)) {
        if (group.amount < 3) continue;
        // Searching only up to the best position so far makes a later third come back as firstAt
        // and lose. For a scan A B A B B A, the third B at 4 beats the third A at 5.
        auto third = std::find(scan.begin(), firstAt, group.arrayTiles[2]);
        if (third == firstAt) continue;
        firstAt = third;
        group.arrayTiles.resize(3);
        group.amount = 3;
        first = std::move(group);
    }
    return first;
}

void RTBoardInPlay::SortUnlockedTiles() {
    std::stable_sort(
        arrayUnlockedTiles.begin(), arrayUnlockedTiles.end(),
        [](const RTTilePtr& a, const RTTilePtr& b) { return RTTileOrder::LayerThenCell(*a, *b); });
}

namespace {
void SortForPicking(std::vector<RTTilePtr>& tiles) {
    std::stable_sort(tiles.begin(), tiles.end(), [](const RTTilePtr& a, const RTTilePtr& b) {
        return RTTileOrder::ColumnThenRow(*a, *b);
    });
}
}  // namespace

// Tries the plans needing the fewest picks first: one for a pair in the tray, two for a single,
// three from the free tiles alone. It also reorders the free list, so it is not a pure query.
std::optional<std::vector<RTTilePtr>> RTBoardInPlay::CollectThreeMatchTiles() {
    SortUnlockedTiles();
    const RTBaggedTiles& tray = board_->baggedTiles;
    for (int32_t key : tray.GetArrayDoubleCard()) {
        auto tiles = SearchMatchTile(key, 1);
        if (!tiles.empty()) return tiles;
    }
    // The first of two picks takes a slot before the second clears. With six tiles in the tray,
    // that first pick would fill it and lose.
    if (tray.GetFreeSpaces() > 1) {
        for (int32_t key : tray.GetKeySingleCard()) {
            auto tiles = SearchMatchTile(key, 2);
            if (tiles.size() != 2) continue;
            SortForPicking(tiles);
            return tiles;
        }
    }
    // Two tiles must sit in the tray before the third clears them, so three slots are needed: from
    // four tiles it goes to five, six, then back to four.
    if (tray.GetFreeSpaces() > 2) {
        if (auto three = SearchMatch3Tiles()) {
            SortForPicking(three->arrayTiles);
            return three->arrayTiles;
        }
    }
    return std::nullopt;
}

// Replays the plan in order on a clone, so the live board is untouched. The plan fails if a tile
// is missing or locked when its turn comes, or if a pick is refused or fills the tray.
bool RTBoardInPlay::KeepsRoom(const RTTileMap& board, const std::vector<RTTilePtr>& plan) {
    if (plan.empty()) return false;
    RTTileMap trial = board.Clone();
    for (const auto& tile : plan) {
        const RTLayer* layer = trial.SearchLayerForIndex(tile->layerIndex);
        RTTilePtr own = layer ? layer->TileAtCell(tile->cellIndex) : nullptr;
        if (!own || own->locked) return false;
        const RTBaggedPlacement placed = trial.PickTile(own);
        if (!placed.accepted || placed.trayFull) return false;
    }
    return true;
}

std::vector<RTTilePtr> RTBoardInPlay::HintAvailable() {
    if (auto quick = CollectThreeMatchTiles(); quick && KeepsRoom(*board_, *quick)) return *quick;
    RTTileMap copy = board_->Clone();
    const RTTileMap& live = *board_;
    auto keepsRoom = [&live](const std::vector<RTTilePtr>& plan) { return KeepsRoom(live, plan); };
    std::vector<RTTilePtr> plan;
    // This search works on the copy, so its tiles must be exchanged for live records before they
    // are returned. An empty result means there is no hint.
    for (const auto& tile : copy.SearchMatchAcceptTwoMoves(keepsRoom)) {
        // A plan's tile that the live board does not hold would make the picks stop short.
        RTTilePtr live = FindOnBoard(*tile);
        if (!live) return {};
        plan.push_back(std::move(live));
    }
    return plan;
}
