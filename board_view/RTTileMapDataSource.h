#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/RTBoardInPlay.h"
#include "board/RTTileMap.h"
#include "board/RTTileMove.h"
#include "board/RectF.h"
#include "board/Vector2I.h"
#include "board_view/RepeatTileInfo.h"
#include "board_view/TileSprites.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class RTBaggedDataSource;
class RTLayerDataSource;
class RTTileDataSource;

// The board on screen: one layer view per layer, the tray view, and the list of free tiles.
// It turns a picked tile into a move, undoes moves, runs the hint's picks and the shuffle.
// It never decides whether the level is won or lost: the game decides from the moves the
// board model returns, which the view only mirrors.
//
// Every operation changes the board model first (through RTBoardInPlay) and then animates;
// a tile is always either on the board or in the tray, even mid-flight, and
// arrayUnlockedTiles always holds exactly the views of the model's free tiles.
class RTTileMapDataSource : public engine::Component {
  public:
    // Element i serves the board layer whose layerIndex is i.
    std::vector<RTLayerDataSource*> arrayLayers;
    // The tray object; it carries the tray view.
    engine::Node* bagged = nullptr;
    RTTileMap* rtTileMap = nullptr;
    // Gap between the map's lower edge and the tray, in tile heights.
    int32_t offsetToBagged = 1;
    std::vector<RTTileDataSource*> arrayUnlockedTiles;

    RTBaggedDataSource* BaggedView() const;

    // Shows a board; the sprites are the active tile set (a tile shows number textureKey).
    // Loading over a shown board cleans that one first (and logs it). The view keeps its own
    // board in play for the picks, undos, hints and shuffles asked of it.
    void LoadTileMap(RTTileMap& tileMap, const TileSprites& sprites);
    // Shows a board in play kept elsewhere (the game's session), which makes the moves; the
    // view then only mirrors them (Show, ShowAtOnce, ShowPictures). It must outlive the showing.
    void LoadTileMap(RTBoardInPlay& play, const TileSprites& sprites);
    // Shows a move the board in play has made: a pick flies to its slot, an undo flies home and
    // calls `landed` once it rests.
    void Show(const RTTileMove& move, std::function<void(bool)> landed = {});
    // Shows a move at once, with no flight (the shuffle's moves).
    void ShowAtOnce(const RTTileMove& move);
    // The tiles show their pictures anew (after a shuffle re-dealt them).
    void ShowPictures(const std::vector<RTTilePtr>& tiles, const TileSprites& sprites);
    // Tears the board down (tile objects destroyed, the board's lists emptied). Call before
    // every load.
    void Clean();
    void ApplyNewTileSet(const TileSprites& sprites);

    // The tap path: the first free tile covering the cell, from the top layer down; null if none.
    RTTileDataSource* SearchUnlockedTileAt(int32_t cellIndex) const;
    // The same for a point in the board's local space; a point off the grid finds nothing
    // (its column would otherwise wrap into the next row).
    RTTileDataSource* SearchUnlockedTileAt(engine::Vector2 localPosition) const;

    // Picks a free tile into the tray, animated, and answers what the board made of it (a
    // match, a full tray): the view only shows it. A locked tile, one not on the board (already
    // on its way to the tray) or one a full tray refuses gives an empty move and changes nothing.
    RTTileMove OnUserClickOnTile(RTTileDataSource* view);

    // Sends the last tile into the tray back to its place; the callback gets true once it has
    // landed, or false at once when the tray is empty.
    void UndoOneTile(std::function<void(bool)> callback);
    void ForceUndoOneTile();

    // Picks the tiles 0.15 s apart and calls back 0.1 s after the last one's wait. An empty list
    // does nothing and never calls back.
    void ClickTiles(std::vector<RTTileDataSource*> tiles, std::function<void()> callback);
    std::vector<RTTileDataSource*> HintAvailable();
    std::optional<std::vector<RTTileDataSource*>> CollectThreeMatchTiles();
    std::vector<RTTileDataSource*> SearchMatchTile(int32_t textureKey, int32_t repeat);
    std::optional<RepeatTileInfo> SearchMatch3Tiles();
    // Re-deals the pictures over a few frames and calls back once when done.
    // A fair shuffle keeps the board winnable where the solver can show it (RTTileShuffle).
    void ShuffleTiles(const TileSprites& sprites, std::function<void()> callback, bool fair = false);
    // A pick without the lock test and without animation.
    void ForceMoveTileToBagged(RTTileDataSource* view);

    std::vector<RTTileDataSource*> FlatTileMap() const;
    int RefreshSprite(const std::vector<RTTileDataSource*>& views, const TileSprites& sprites);
    RTLayerDataSource* SearchLayerWithIndex(int32_t layerIndex) const;
    // A random tile of the highest layer that has any (the tutorial's pointer), or null.
    RTTileDataSource* GetTopMostTile() const;

    // The view showing a tile record, or null.
    RTTileDataSource* ViewOf(const RTTileData* tile) const;
    // The model behind the board shown (null while none is).
    RTBoardInPlay* Play() { return play_; }
    // The board and the tray in the board's local space, for the scene's camera.
    RectF ContentRect() const;
    // Scales and moves the board object so that its content (map and tray) is `width` units
    // wide, or `maxHeight` high if that is smaller, centred on `centre` of the parent's space.
    // Taps keep working through the board's local space (SearchUnlockedTileAt).
    void PlaceContent(engine::Vector2 centre, float width, float maxHeight);
    // True while a tile flies, a three shrinks, or a hint's picks or a shuffle run.
    bool IsAnimating() const;

    // Draws the layers (not the tray) this many times their size about the board's origin;
    // tiles that fly between a layer and the tray grow or shrink to their new home's size.
    void SetLayerScale(float scale);
    float LayerScale() const { return layerScale_; }

    // Counts loads and cleans: whoever holds tiles of the board shown can tell that it went,
    // even when a new board takes the old one's place in memory.
    uint64_t Generation() const { return generation_; }

  private:
    float layerScale_ = 1;
    uint64_t generation_ = 0;
    void SyncUnlockedTiles();
    void LandUndoFlight(RTTileDataSource* view);
    void MirrorPick(const RTTileMove& move, bool animated);
    // Puts the view back into its layer view; the flight, if any, ends in `landed`.
    void MirrorUndo(const RTTileMove& move, bool animated, std::function<void(bool)> landed);
    void LogMissingPictures(int missing) const;
    std::vector<RTTileDataSource*> ViewsOf(const std::vector<RTTilePtr>& tiles) const;
    engine::Routine AsyncClickTiles(std::vector<RTTileDataSource*> tiles, std::function<void()> callback);
    engine::Routine AsyncShuffleTiles(TileSprites sprites, std::function<void()> callback, bool fair);

    void Load(RTTileMap& tileMap, RTBoardInPlay* external, const TileSprites& sprites);
    // The board in play shown: the view's own, or one kept elsewhere.
    RTBoardInPlay* play_ = nullptr;
    std::optional<RTBoardInPlay> ownPlay_;
    std::unordered_map<const RTTileData*, RTTileDataSource*> views_;
    std::map<RTTileDataSource*, engine::Tween> undoFlights_;
    int running_ = 0;
};
