#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "board/RTBaggedPlacement.h"
#include "board/RTBaggedTiles.h"
#include "board_view/TileSprites.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class RTTileDataSource;

// The tray on screen: seven slots under the board. It animates what the tray record decided
// for an arriving tile (tiles to its right make room, the tile flies into its slot, a three
// pops and the gap closes) and takes tiles out again for undo and shuffle.
//
// The pop: once the three have landed they swell and shrink away over CLEAR_TIME while the gap
// closes over DEFAULT_TIME_AFFECT_TILES_MOVE_RIGHT, exactly as long as a plain shrink took; stars
// thrown from the three's middle (a "MatchPop" object under the tray, ParticlePresets::MatchPop)
// outlive the tiles by a moment but hold nothing up: IsAnimating() does not wait for them.
//
// The record is final as soon as a call returns; only the motion follows. Several placements
// may animate at once: each works from the record as it is when it is called, and a tile that
// must make room while still flying in is re-aimed at its new slot instead of drifting off.
class RTBaggedDataSource : public engine::Component {
  public:
    static constexpr float DEFAULT_TIME_AFFECT_TILES_MOVE_RIGHT = 0.15f;
    static constexpr float CLEAR_TIME = 0.1f;

    RTBaggedTiles* rtBaggedTiles = nullptr;
    // Views in order of entry (the record's arrayFILOTiles), not in slot order.
    std::vector<RTTileDataSource*> arrayTileDataSource;
    int32_t maxItemInBagged = RTBaggedTiles::MAX_BAGGED_TILES;
    // Runs at the moment a cleared three pops, once the last of them has landed (the game plays
    // the match's sound and buzz here). Not for placements put in place at once.
    std::function<void()> onMatchPop;

    // Animates a placement the record has already made (RTBoardInPlay::PickTile).
    void AddNewTile(RTTileDataSource* view, const RTBaggedPlacement& placement);
    // Applies the play rule to the record itself, then animates it.
    void AddNewTile(RTTileDataSource* view);
    // The same placements put in place at once; a three's objects are destroyed at once.
    void NonanimateAddNewTile(RTTileDataSource* view, const RTBaggedPlacement& placement);
    void NonanimateAddNewTile(RTTileDataSource* view);

    // Takes a tile's view out for an undo; the tiles to its right slide one slot left over
    // 0.05 s. The record loses the tile too if it still holds it.
    void RemoveTileDataSource(RTTileDataSource* view);
    void ForceRemoveTileDataSource(RTTileDataSource* view);

    RTTileDataSource* GetLastTile() const;
    std::vector<int32_t> GetKeyDoubleCard() const;
    std::vector<int32_t> GetKeySingleCard() const;
    int32_t GetFreeSpace() const;
    bool IsEmpty() const { return arrayTileDataSource.empty(); }
    engine::Vector2 GetLocalPositionForIndex(int32_t index) const;
    RTTileDataSource* SearchTile(const RTTileData& tile) const;
    // Reorders the views to the record's order of entry (after a saved tray was shown).
    void ValidateArrayTile();
    int ApplyNewTileSet(const TileSprites& sprites);
    void Clean();

    // True while a tile flies in or a three is still shrinking.
    bool IsAnimating() const { return !flights_.empty() || clearing_ > 0; }

    void OnDestroy() override;

  private:
    struct Flight {
        engine::Tween tween;
        double endTime = 0;
        std::function<void()> landed;
    };

    // Tiles at `from` onwards in slot order, with their views; false (and the log line) when
    // one has no view.
    bool CollectViews(size_t from, std::vector<RTTileDataSource*>& views) const;
    engine::Vector2 SlotWorld(int32_t index) const;
    // Sends a view towards a slot along x, re-aiming it if it is still flying in.
    void MoveToSlot(RTTileDataSource* view, int32_t slot, float duration);
    void Fly(RTTileDataSource* view, engine::Vector2 target, float duration, std::function<void()> landed);
    int32_t SlotOf(const RTTileDataSource* view) const;
    engine::Routine AsyncPlace(RTTileDataSource* view, std::vector<RTTileDataSource*> shifted,
                               std::vector<int32_t> pushedSlots, engine::Vector2 target, float flightTime,
                               std::vector<RTTileDataSource*> three);
    engine::Routine AsyncClear(std::vector<RTTileDataSource*> three, std::vector<RTTileDataSource*> shifted);
    void Remove(RTTileDataSource* view, bool animated);
    // The stars and the callback of a pop about the three views' middle.
    void Pop(const std::vector<RTTileDataSource*>& three);

    std::map<RTTileDataSource*, Flight> flights_;
    int clearing_ = 0;
};
