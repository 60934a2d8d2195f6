/*
 * Keeps the tray as two lists of the same tile records: the slots, where equal pictures sit side
 * by side, and the order of arrival. Placement searches from the right for the last tile of a
 * picture, which keeps the picture together, and a tile that leaves is taken out of both lists.
 * Pairs and singles are read off neighbouring slots and so depend on that grouping. Copies and
 * loaded trays are relinked by layer and cell, because undo needs the order list to hold the slot
 * list's own records.
 */
#include "board/RTBaggedTiles.h"

#include <algorithm>

#include "board/BoardLog.h"

namespace {
// Compares pointers, not contents, so both lists must share their records; a tile that is not
// listed changes nothing.
void RemoveRecord(std::vector<RTTilePtr>& list, const RTTilePtr& tile) {
    auto it = std::find(list.begin(), list.end(), tile);
    if (it != list.end()) list.erase(it);
}
}  // namespace

int32_t RTBaggedTiles::PlacementPosition(int32_t textureKey) const {
    for (auto i = static_cast<int32_t>(arrayTiles.size()) - 1; i >= 0; --i) {
        if (arrayTiles[static_cast<size_t>(i)]->textureKey == textureKey) return i + 1;
    }
    return static_cast<int32_t>(arrayTiles.size());
}

void RTBaggedTiles::AddTileToBagged(const RTTilePtr& tile) {
    arrayTiles.insert(arrayTiles.begin() + PlacementPosition(tile->textureKey), tile);
    arrayFILOTiles.push_back(tile);
}

RTBaggedPlacement RTBaggedTiles::PlaceTileInPlay(const RTTilePtr& tile) {
    RTBaggedPlacement result;
    if (GetFreeSpaces() <= 0) {
        result.refusal = RTBaggedPlacement::Refusal::TrayFull;
        return result;
    }
    result.accepted = true;
    int32_t p = PlacementPosition(tile->textureKey);
    result.slot = p;
    // With slots A A B, an arriving A gets p = 2 and finds A at slot 0, so three are made. With A
    // B it gets p = 1 and is inserted.
    if (p >= 2 && arrayTiles[static_cast<size_t>(p - 2)]->textureKey == tile->textureKey) {
        result.cleared = true;
        // The right one goes first: erasing p - 1 leaves p - 2 where it was.
        for (int32_t at : {p - 1, p - 2}) {
            RTTilePtr leaving = arrayTiles[static_cast<size_t>(at)];
            arrayTiles.erase(arrayTiles.begin() + at);
            RemoveRecord(arrayFILOTiles, leaving);
            result.clearedTiles.push_back(std::move(leaving));
        }
        return result;
    }
    arrayTiles.insert(arrayTiles.begin() + p, tile);
    arrayFILOTiles.push_back(tile);
    result.trayFull = GetFreeSpaces() <= 0;
    return result;
}

bool RTBaggedTiles::CompletesThree(int32_t textureKey) const {
    // The end of the tray is also the answer for a picture that is not there, hence the check of
    // the tile at j.
    int32_t j = PlacementPosition(textureKey) - 1;
    if (j < 0 || arrayTiles[static_cast<size_t>(j)]->textureKey != textureKey) return false;
    return j >= 1 && arrayTiles[static_cast<size_t>(j - 1)]->textureKey == textureKey;
}

RTTilePtr RTBaggedTiles::UndoLastTile() {
    if (arrayFILOTiles.empty()) return nullptr;
    RTTilePtr tile = arrayFILOTiles.back();
    arrayFILOTiles.pop_back();
    RemoveRecord(arrayTiles, tile);
    return tile;
}

std::vector<int32_t> RTBaggedTiles::GetArrayDoubleCard() const {
    std::vector<int32_t> keys;
    auto i = static_cast<int32_t>(arrayTiles.size()) - 1;
    while (i > 0) {
        int32_t key = arrayTiles[static_cast<size_t>(i)]->textureKey;
        if (key == arrayTiles[static_cast<size_t>(i - 1)]->textureKey) {
            keys.push_back(key);
            // Both halves of the pair are passed at once: A A B C C gives C, then A.
            i -= 2;
        } else {
            i -= 1;
        }
    }
    return keys;
}

std::vector<int32_t> RTBaggedTiles::GetKeySingleCard() const {
    std::vector<int32_t> keys;
    auto i = static_cast<int32_t>(arrayTiles.size()) - 1;
    while (i >= 0) {
        int32_t key = arrayTiles[static_cast<size_t>(i)]->textureKey;
        // The leftmost slot has no left neighbour to compare with, so a scan that lands on it
        // counts its tile as single.
        if (i == 0) {
            keys.push_back(key);
            break;
        }
        if (key == arrayTiles[static_cast<size_t>(i - 1)]->textureKey) {
            i -= 2;
        } else {
            keys.push_back(key);
            i -= 1;
        }
    }
    return keys;
}

RTTilePtr RTBaggedTiles::SearchTile(const std::vector<RTTilePtr>& list, int32_t layerIndex,
                                    int32_t cellIndex) {
    for (const auto& tile : list) {
        if (tile->layerIndex == layerIndex && tile->cellIndex == cellIndex) return tile;
    }
    return nullptr;
}

RTBaggedTiles RTBaggedTiles::Clone() const {
    RTBaggedTiles out;
    out.arrayTiles.reserve(arrayTiles.size());
    for (const auto& tile : arrayTiles) out.arrayTiles.push_back(tile->Clone());
    for (const auto& tile : arrayFILOTiles) {
        // A record without a twin is logged and dropped from the copy's order, so undo there
        // cannot return it.
        RTTilePtr twin = SearchTile(out.arrayTiles, tile->layerIndex, tile->cellIndex);
        if (!twin) {
            BoardLog::Write("ERROR HERE - SEARCH NO RESULT!!!");
            continue;
        }
        out.arrayFILOTiles.push_back(std::move(twin));
    }
    return out;
}

void RTBaggedTiles::RevalidateOnLoad() {
    std::vector<RTTilePtr> relinked;
    relinked.reserve(arrayFILOTiles.size());
    for (const auto& tile : arrayFILOTiles) {
        RTTilePtr twin = SearchTile(arrayTiles, tile->layerIndex, tile->cellIndex);
        if (!twin) {
            BoardLog::Write("ERROR HERE - SEARCH NO RESULT!!! - REVALIDATE BAGGED ONLOAD");
            continue;
        }
        relinked.push_back(std::move(twin));
    }
    arrayFILOTiles = std::move(relinked);
}
