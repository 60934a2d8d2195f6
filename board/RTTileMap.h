#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/RTBaggedPlacement.h"
#include "board/RTBaggedTiles.h"
#include "board/RTLayer.h"
#include "board/RTTileData.h"
#include "board/RectF.h"
#include "board/RepeatTile.h"
#include "board/TileMap.h"
#include "board/Vector2F.h"

// The state of one level in play: layers of tiles with their pictures and locks, and the
// tray. Not copyable: Clone gives a board that shares nothing with this one.
struct RTTileMap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = -1;
    int32_t bottom = -1;
    int32_t world = 1;
    int32_t level = 1;
    int32_t totalTile = 0;
    int32_t remainTile = 0;
    int32_t totalArt = 0;
    std::vector<int32_t> arrayArts;
    // Bottom layer first.
    std::vector<RTLayer> arrayLayers;
    RTBaggedTiles baggedTiles;

    RTTileMap() = default;
    RTTileMap(const RTTileMap&) = delete;
    RTTileMap& operator=(const RTTileMap&) = delete;
    RTTileMap(RTTileMap&&) = default;
    RTTileMap& operator=(RTTileMap&&) = default;

    // A fresh board with its locks computed; pictures are still -1 (see TileDealer).
    static RTTileMap CreateFromTileMap(const TileMap& map);

    // Every tile on the board: bottom layer first, each layer in arrayTiles order.
    std::vector<RTTilePtr> FlatTileMap() const;
    RTTileMap Clone() const;
    RectF GetRect() const;
    Vector2F GetBaseLocation() const;
    bool IsBaggedEmpty() const { return baggedTiles.arrayTiles.empty(); }

    // Free tiles, top layer first, each layer in arrayTiles order.
    std::vector<RTTilePtr> GetUnlockTiles() const;
    // The tile a tap on that cell picks: scanning from the top layer down, the first layer's tile
    // covering the cell, if it is free; a covered one lets the scan go on below. Null for none.
    RTTilePtr SearchUnlockedTileAt(int32_t cellIndex) const;
    // Searches from the top layer down; null when no layer carries that index.
    RTLayer* SearchLayerForIndex(int32_t layerIndex);
    const RTLayer* SearchLayerForIndex(int32_t layerIndex) const;
    static RTTilePtr SearchTileInList(const std::vector<RTTilePtr>& list, int32_t textureKey);

    // Moves a board tile into the tray without clearing three and frees what it uncovered.
    // False when the tile could not move (its layer is missing or no longer holds it): then
    // nothing changed, and there is nothing for UndoOneTile to take back.
    bool MoveTileToBagged(const RTTilePtr& tile);
    bool MoveTileToBagged(RTLayer& layer, const RTTilePtr& tile);
    // Brings the last tile in back to its layer and locks what it covers again.
    void UndoOneTile();

    // A player's pick: the free tile leaves its layer, frees what it uncovered and goes to
    // the tray under the play rule (three alike clear). Refused, with nothing changed, when
    // the tile is not on the board, is locked, or the tray is full.
    RTBaggedPlacement PickTile(const RTTilePtr& tile);

    // Empties the board in place when a level ends or restarts: tray, layers and arts.
    void Clean();

    // No tile set of ours has more than a few dozen pictures; a deal or a saved board that
    // claims more is damaged, and dealing from it would cost memory by the gigabyte.
    static constexpr int32_t MAX_TILE_SET_SIZE = 1024;

    // The look-ahead's work, in free tiles looked at over all its trial moves. A whole game of
    // any shipped level never needs more than 20,000 for one hint, and the deepest board a
    // designer can draw (8 layers of 12 x 12) with every picture different under half of this;
    // a crafted board with hundreds of free tiles that never make three would otherwise keep the
    // hint busy for seconds, the search being cubic. A search that runs out answers no plan.
    static constexpr int64_t MAX_LOOKAHEAD_WORK = 8'000'000;

    // Readable descriptions of what makes this board impossible in play: pictures outside the
    // tile set (pictureCount of them; 0 for MAX_TILE_SET_SIZE) or not a multiple of three over
    // board and tray, tiles off the grid, overlapping or in the wrong layer, a layer whose cell
    // list does not match its tiles, a tray of more than seven or with three alike. Empty when
    // the board can be played.
    std::vector<std::string> Validate(int32_t pictureCount = 0) const;

    // Which whole plans (every pick from the board as it was, in order) a search may answer;
    // a refused one is passed over for the next. Empty: every plan.
    using PlanFilter = std::function<bool(const std::vector<RTTilePtr>& plan)>;

    // Hint searches, meant for a clone: each answers the tiles to pick in order, or none.
    std::vector<RTTilePtr> SearchMatchInCurrentMap(const PlanFilter& accept = {});
    std::vector<RTTilePtr> SearchMatchWithOneMove(const PlanFilter& accept = {});
    std::vector<RTTilePtr> SearchMatchAcceptTwoMoves(const PlanFilter& accept = {});
    // Free tiles of a picture, top layer first.
    std::vector<RTTilePtr> SearchUnlockTileWithKey(int32_t textureKey) const;
    // Free tiles grouped by picture, groups in the order first met from the top layer down.
    std::vector<RepeatTile> SearchUnlockRepeatTiles() const;

    JsonRecord::Json ToJson() const;
    std::string ToJsonText() const;  // compact ASCII
    // Reads a saved board and relinks its tray; a refusal leaves the problem in *error. A board
    // that Validate finds impossible in play is refused: "not a playable board: ...".
    static std::optional<RTTileMap> FromJson(const JsonRecord::Json& j, std::string* error);
    static std::optional<RTTileMap> FromJsonText(std::string_view text, std::string* error);

  private:
    // `prefix` holds the trial picks already made on this board, for the filter's whole plan.
    std::vector<RTTilePtr> SearchMatchAfter(const PlanFilter& accept, std::vector<RTTilePtr>& prefix,
                                            int64_t& work);
    std::vector<RTTilePtr> SearchAfterTrialMoves(bool twoMoves, int64_t& work, const PlanFilter& accept,
                                                 std::vector<RTTilePtr>& prefix);
    std::optional<int32_t> FirstKeyWithThreeFree() const;
};

TESSERA_JSON_RECORD(RTTileMap, width, height, left, top, right, bottom, world, level, totalTile, remainTile,
                    totalArt, arrayArts, arrayLayers, baggedTiles)
