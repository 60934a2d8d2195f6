/*
 * Keeps the screen in step with the board model. Loading binds the board's layers and tray to
 * their views and fills views_, the map from tile record to view that the other methods look tiles
 * up in. A pick or undo asked of this view goes to play_, and the move that comes back is handed
 * to MirrorPick or MirrorUndo; moves made elsewhere reach the same two through Show and
 * ShowAtOnce. Hints and searches take the model's records and answer with views. Clean stops the
 * running routines before it takes the board apart, because they work on play_.
 */
#include "board_view/RTTileMapDataSource.h"

#include <algorithm>

#include "board/BoardLog.h"
#include "board/CellUtil.h"
#include "board/MapDimension.h"
#include "board/RTTileShuffle.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTLayerDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routines.h"

using namespace engine;

namespace {
constexpr double CLICK_TILES_GAP = 0.15;
constexpr double CLICK_TILES_TAIL = 0.1;
// The tray's art reaches this far around its slots, in board units.
constexpr float BAGGED_ART_HALF_WIDTH = 4.75f;
constexpr float BAGGED_ART_HALF_HEIGHT = 0.86f;
}  // namespace

// Null when there is no tray object or it carries no tray view, so callers test the result and
// carry on without a tray.
RTBaggedDataSource* RTTileMapDataSource::BaggedView() const {
    return bagged ? bagged->GetComponent<RTBaggedDataSource>() : nullptr;
}

// Null is an ordinary answer: MirrorPick drops the entries of a cleared three, so a record may
// outlive its entry here.
RTTileDataSource* RTTileMapDataSource::ViewOf(const RTTileData* tile) const {
    auto it = views_.find(tile);
    return it == views_.end() ? nullptr : it->second;
}

// Keeps the order of the records but drops those without a view, so the result can be shorter than
// the input and positions in the two lists need not agree.
std::vector<RTTileDataSource*> RTTileMapDataSource::ViewsOf(const std::vector<RTTilePtr>& tiles) const {
    std::vector<RTTileDataSource*> views;
    views.reserve(tiles.size());
    for (const auto& tile : tiles) {
        if (RTTileDataSource* view = ViewOf(tile.get())) views.push_back(view);
    }
    return views;
}

// Rebuilds the whole list from the model instead of patching it, so it has to run after the model
// has changed.
void RTTileMapDataSource::SyncUnlockedTiles() {
    arrayUnlockedTiles.clear();
    if (!play_) return;
    arrayUnlockedTiles = ViewsOf(play_->arrayUnlockedTiles);
}

void RTTileMapDataSource::LogMissingPictures(int missing) const {
    if (missing > 0)
        Log::Write("Oops... " + std::to_string(missing) +
                   " TILES HAVE NO PICTURE IN THIS TILE SET: THEY SHOW THEIR FACE ONLY");
}

void RTTileMapDataSource::LoadTileMap(RTTileMap& tileMap, const TileSprites& sprites) {
    Load(tileMap, nullptr, sprites);
}

void RTTileMapDataSource::LoadTileMap(RTBoardInPlay& play, const TileSprites& sprites) {
    Load(play.Board(), &play, sprites);
}

void RTTileMapDataSource::Load(RTTileMap& tileMap, RTBoardInPlay* external, const TileSprites& sprites) {
    // A second board over the first would leave the first one's tiles on screen.
    if (play_) {
        Log::Write("Oops... LOAD TILE MAP WITHOUT CLEAN");
        // Clean empties the lists of the board it takes down, so cleaning this same board would
        // leave nothing to load. The showing stays as it is, with the board in play and the
        // sprites it already had.
        if (&tileMap == rtTileMap) return;
        Clean();
    }
    rtTileMap = &tileMap;
    arrayUnlockedTiles.clear();
    views_.clear();
    int missing = 0;
    for (auto& layer : tileMap.arrayLayers) {
        if (layer.layerIndex < 0 || static_cast<size_t>(layer.layerIndex) >= arrayLayers.size()) {
            Log::Write("Oops... NO LAYER VIEW FOR LAYER " + std::to_string(layer.layerIndex));
            continue;
        }
        RTLayerDataSource* view = arrayLayers[static_cast<size_t>(layer.layerIndex)];
        // The view points at the element inside the board's own list, so that list must keep its
        // elements in place while the board is shown.
        view->rtLayer = &layer;
        missing += view->SpawAllTile(sprites);
        for (const auto& tile : layer.arrayTiles) {
            // The key is the record's address, so two tiles with the same picture stay apart.
            if (RTTileDataSource* tileView = view->ViewAt(tile->cellIndex)) views_[tile.get()] = tileView;
        }
    }

    RTBaggedDataSource* tray = BaggedView();
    if (tray != nullptr) {
        tray->rtBaggedTiles = &tileMap.baggedTiles;
        const auto& inTray = tileMap.baggedTiles.arrayTiles;
        for (size_t i = 0; i < inTray.size(); ++i) {
            const RTTilePtr& tile = inTray[i];
            // A tile already in the tray is cloned from the prototype of its own layer, and an
            // index without a layer view falls back to 0. With three layer views, index 2 uses
            // view 2, while 3 or -1 uses view 0.
            const size_t layer =
                tile->layerIndex >= 0 && static_cast<size_t>(tile->layerIndex) < arrayLayers.size()
                    ? static_cast<size_t>(tile->layerIndex)
                    : 0;
            // The fallback index 0 is no use on an empty list, so this test has to come before the
            // list is indexed.
            if (arrayLayers.empty()) break;
            Node* node = Instantiate(arrayLayers[layer]->tileClone, bagged);
            auto* view = node ? node->GetComponent<RTTileDataSource>() : nullptr;
            if (view == nullptr) continue;
            view->tileData = tile;
            missing += view->SetPicture(sprites) ? 0 : 1;
            view->UpdateDisplay();
            view->ApplyRowOrder();
            view->BringToTopMost();
            // The slot follows the tile's index in the model, so a tile skipped above leaves a gap
            // here and does not shift the ones after it.
            node->localPosition = tray->GetLocalPositionForIndex(static_cast<int32_t>(i));
            tray->arrayTileDataSource.push_back(view);
            views_[tile.get()] = view;
        }
        tray->ValidateArrayTile();
    }
    LogMissingPictures(missing);

    if (bagged != nullptr) {
        RectF rect = tileMap.GetRect();
        const float lowered = MapDimension::DoubleCellSize * static_cast<float>(offsetToBagged);
        // y grows upward and rect.y is the map's lower edge. An offset of 1 puts the tray's centre
        // one DoubleCellSize below that edge, then one CellSize back up.
        bagged->localPosition = {rect.x + rect.width / 2, rect.y - lowered + MapDimension::CellSize};
    }
    if (external != nullptr) {
        play_ = external;
    } else {
        // play_ points into the optional, which is why Clean clears the pointer before it resets
        // the optional.
        ownPlay_.emplace(tileMap);
        play_ = &*ownPlay_;
    }
    SyncUnlockedTiles();
    ++generation_;
}

void RTTileMapDataSource::Clean() {
    Routines::StopOwnedBy(GetNode());
    // A routine stopped midway reaches neither its own decrement nor its callback, so the count is
    // zeroed here; otherwise IsAnimating would stay true.
    running_ = 0;
    undoFlights_.clear();
    if (RTBaggedDataSource* tray = BaggedView()) tray->Clean();
    if (rtTileMap != nullptr) {
        // The layer views let go while the layers they point at still exist; the board's list is
        // emptied only afterwards.
        for (auto* layer : arrayLayers) {
            if (layer->rtLayer != nullptr) layer->Clean();
        }
        rtTileMap->arrayLayers.clear();
        rtTileMap->arrayArts.clear();
    }
    for (auto* layer : arrayLayers) layer->Clean();
    play_ = nullptr;
    ownPlay_.reset();
    views_.clear();
    arrayUnlockedTiles.clear();
    // The board may be freed right after: nothing may reach it through this view any more.
    rtTileMap = nullptr;
    ++generation_;
}

void RTTileMapDataSource::ApplyNewTileSet(const TileSprites& sprites) {
    int missing = 0;
    for (auto* layer : arrayLayers) {
        // Views that no board layer was bound to are passed over. Misses from the layers and the
        // tray add up to a single log entry.
        if (layer->rtLayer != nullptr) missing += layer->ApplyNewTileSet(sprites);
    }
    if (RTBaggedDataSource* tray = BaggedView()) missing += tray->ApplyNewTileSet(sprites);
    LogMissingPictures(missing);
}

RTTileDataSource* RTTileMapDataSource::SearchUnlockedTileAt(int32_t cellIndex) const {
    if (rtTileMap == nullptr) return nullptr;
    RTTilePtr tile = rtTileMap->SearchUnlockedTileAt(cellIndex);
    return tile ? ViewOf(tile.get()) : nullptr;
}

RTTileDataSource* RTTileMapDataSource::SearchUnlockedTileAt(Vector2 localPosition) const {
    const std::optional<int32_t> cell = CellUtil::CellAtPoint(Vector2F{localPosition.x, localPosition.y});
    return cell ? SearchUnlockedTileAt(*cell) : nullptr;
}

void RTTileMapDataSource::MirrorPick(const RTTileMove& move, bool animated) {
    RTTileDataSource* view = ViewOf(move.tile.get());
    if (view == nullptr) return;
    // The record keeps its layerIndex after the pick, and MirrorUndo relies on that to find the
    // way back.
    if (RTLayerDataSource* layer = SearchLayerWithIndex(move.tile->layerIndex)) layer->RemoveOneTile(view);
    for (const auto& freed : move.unlocked) {
        if (RTTileDataSource* below = ViewOf(freed.get())) below->UnlockTile();
    }
    view->BringToTopMost();
    if (RTBaggedDataSource* tray = BaggedView()) {
        if (animated) {
            tray->AddNewTile(view, move.placement);
        } else {
            tray->NonanimateAddNewTile(view, move.placement);
        }
    }
    // Once a three is complete its records lose their entries, so later lookups give null. This
    // waits until the tray has been handed the view, and the picked tile is erased by itself,
    // whether or not clearedTiles lists it.
    if (move.placement.cleared) {
        views_.erase(move.tile.get());
        for (const auto& gone : move.placement.clearedTiles) views_.erase(gone.get());
    }
    SyncUnlockedTiles();
}

void RTTileMapDataSource::LandUndoFlight(RTTileDataSource* view) {
    auto flying = undoFlights_.find(view);
    if (flying == undoFlights_.end()) return;
    // Completing the tween runs the end handler from MirrorUndo, which erases this very map entry.
    // The handle is therefore copied out first, and the iterator is not used again. The undo's
    // callback also runs inside this call.
    Tween tween = flying->second;
    tween.Kill(true);
}

RTTileMove RTTileMapDataSource::OnUserClickOnTile(RTTileDataSource* view) {
    if (!play_ || view == nullptr || !view->tileData || view->tileData->locked) return {};
    // Still flying home from an undo: land it first, so the pick starts from its place.
    LandUndoFlight(view);
    RTTileMove move = play_->PickTile(view->tileData);
    if (move) MirrorPick(move, true);
    return move;
}

void RTTileMapDataSource::Show(const RTTileMove& move, std::function<void(bool)> landed) {
    if (!move) {
        if (landed) landed(false);
        return;
    }
    // For a pick, `landed` is called as soon as the move is mirrored, while the tile may still be
    // flying; only an undo waits for the flight to end.
    if (move.toBagged) {
        LandUndoFlight(ViewOf(move.tile.get()));
        MirrorPick(move, true);
        if (landed) landed(true);
        return;
    }
    MirrorUndo(move, true, std::move(landed));
}

void RTTileMapDataSource::ShowAtOnce(const RTTileMove& move) {
    if (!move) return;
    if (move.toBagged) {
        // An undo flight still under way would end by calling RestoreLayer on a tile that now sits
        // in the tray, so it is finished before the pick is shown.
        LandUndoFlight(ViewOf(move.tile.get()));
        MirrorPick(move, false);
    } else {
        MirrorUndo(move, false, nullptr);
    }
}

void RTTileMapDataSource::ShowPictures(const std::vector<RTTilePtr>& tiles, const TileSprites& sprites) {
    RefreshSprite(ViewsOf(tiles), sprites);
}

void RTTileMapDataSource::ForceMoveTileToBagged(RTTileDataSource* view) {
    if (!play_ || view == nullptr || !view->tileData) return;
    RTTileMove move = play_->PickTile(view->tileData);
    if (move) MirrorPick(move, false);
}

void RTTileMapDataSource::MirrorUndo(const RTTileMove& move, bool animated,
                                     std::function<void(bool)> landed) {
    RTTileDataSource* view = ViewOf(move.tile.get());
    RTLayerDataSource* layer = SearchLayerWithIndex(move.tile->layerIndex);
    RTBaggedDataSource* tray = BaggedView();
    // The model has already taken the move back, so the free list is still refreshed and the
    // caller hears true even though there is nothing to move on screen.
    if (view == nullptr || layer == nullptr) {
        SyncUnlockedTiles();
        if (landed) landed(true);
        return;
    }
    if (tray != nullptr) {
        if (animated) {
            tray->RemoveTileDataSource(view);
        } else {
            tray->ForceRemoveTileDataSource(view);
        }
    }
    layer->AddNewTileDataSource(view);
    // The reverse of MirrorPick: the tiles that the returning one covers again are locked, and the
    // free list is read only after that.
    for (const auto& covered : move.locked) {
        if (RTTileDataSource* below = ViewOf(covered.get())) below->LockTile();
    }
    SyncUnlockedTiles();

    Node* node = view->GetNode();
    // A flight towards the tray may still be running on this node and would pull against the way
    // home.
    Tween::KillAll(node);
    // Reparenting comes before localPosition is read below, so the start and the target of the
    // flight are both in the layer's space.
    node->SetParent(layer->GetNode(), true);
    const Vector3F home = RTLayer::GetTilePosition(*move.tile);
    const Vector2 target{home.x, home.y};
    if (!animated) {
        node->localPosition = target;
        node->localScale = {1, 1};
        view->RestoreLayer();
        if (landed) landed(true);
        return;
    }
    // Only the vertical distance sets the time. The scaling gets the same time, so size and place
    // settle together.
    const float time = MapDimension::GetTimeMoveTile(node->localPosition.y - target.y);
    // From the tray's size back to the layer's.
    if (node->localScale != Vector2{1, 1}) Tween::Scale(node, {1, 1}, time);
    Tween tween = Tween::LocalMove(node, target, time).OnComplete([this, view, landed] {
        // The entry goes first, so a callback that asks IsAnimating no longer counts this flight.
        undoFlights_.erase(view);
        view->RestoreLayer();
        if (landed) landed(true);
    });
    undoFlights_[view] = tween;
}

void RTTileMapDataSource::UndoOneTile(std::function<void(bool)> callback) {
    RTBaggedDataSource* tray = BaggedView();
    RTTileMove move;
    // The model is asked only when the tray view has a last tile; otherwise the move stays empty
    // and the model is left untouched.
    if (play_ && tray != nullptr && tray->GetLastTile() != nullptr) move = play_->UndoOneTile();
    if (!move) {
        Log::Write("Oops... Please Handle Allow Undo In Game Controller");
        if (callback) callback(false);
        return;
    }
    MirrorUndo(move, true, std::move(callback));
}

void RTTileMapDataSource::ForceUndoOneTile() {
    RTTileMove move;
    if (play_ && BaggedView() != nullptr && BaggedView()->GetLastTile() != nullptr)
        move = play_->UndoOneTile();
    if (!move) {
        Log::Write("Oops... Please Handle Allow Undo In Game Controller");
        return;
    }
    MirrorUndo(move, false, nullptr);
}

void RTTileMapDataSource::ClickTiles(std::vector<RTTileDataSource*> tiles, std::function<void()> callback) {
    if (tiles.empty()) return;
    StartRoutine(AsyncClickTiles(std::move(tiles), std::move(callback)));
}

Routine RTTileMapDataSource::AsyncClickTiles(std::vector<RTTileDataSource*> tiles,
                                             std::function<void()> callback) {
    ++running_;
    // Views are held by their records: a tile cleared in the meantime has no view any more.
    std::vector<RTTilePtr> records;
    // The views are read here, before the first wait, so they need to be valid only when the
    // routine starts.
    for (auto* view : tiles) records.push_back(view->tileData);
    for (const auto& record : records) {
        if (RTTileDataSource* view = ViewOf(record.get())) OnUserClickOnTile(view);
        // The wait follows each record, even one whose pick was skipped or refused. Three tiles
        // are tried at about 0, 0.15 and 0.3 s, and the callback comes at 3 * 0.15 + 0.1 = 0.55 s.
        co_await WaitSeconds(CLICK_TILES_GAP);
    }
    co_await WaitSeconds(CLICK_TILES_TAIL);
    // Lowered before the callback, so the callback does not find this run still counted as an
    // animation.
    --running_;
    if (callback) callback();
}

std::vector<RTTileDataSource*> RTTileMapDataSource::HintAvailable() {
    if (!play_) return {};
    auto plan = ViewsOf(play_->HintAvailable());
    SyncUnlockedTiles();
    return plan;
}

std::optional<std::vector<RTTileDataSource*>> RTTileMapDataSource::CollectThreeMatchTiles() {
    if (!play_) return std::nullopt;
    auto plan = play_->CollectThreeMatchTiles();
    // Refreshed before the result is tested, so the free list matches the model even when there is
    // no plan.
    SyncUnlockedTiles();
    if (!plan) return std::nullopt;
    return ViewsOf(*plan);
}

std::vector<RTTileDataSource*> RTTileMapDataSource::SearchMatchTile(int32_t textureKey, int32_t repeat) {
    return play_ ? ViewsOf(play_->SearchMatchTile(textureKey, repeat)) : std::vector<RTTileDataSource*>{};
}

std::optional<RepeatTileInfo> RTTileMapDataSource::SearchMatch3Tiles() {
    if (!play_) return std::nullopt;
    auto group = play_->SearchMatch3Tiles();
    if (!group) return std::nullopt;
    RepeatTileInfo info;
    info.textureKey = group->textureKey;
    info.arrayTiles = ViewsOf(group->arrayTiles);
    return info;
}

void RTTileMapDataSource::ShuffleTiles(const TileSprites& sprites, std::function<void()> callback,
                                       bool fair) {
    if (!play_) {
        if (callback) callback();
        return;
    }
    StartRoutine(AsyncShuffleTiles(sprites, std::move(callback), fair));
}

// The sprites are taken by value because the routine goes on over later frames, when the caller's
// list may be gone.
Routine RTTileMapDataSource::AsyncShuffleTiles(TileSprites sprites, std::function<void()> callback,
                                               bool fair) {
    ++running_;
    RTTileShuffle shuffle(*play_, fair);
    while (true) {
        const bool more = shuffle.Step();
        // The last step can bring moves too, so they are shown before the loop is left.
        for (const RTTileMove& move : shuffle.TakeMoves()) ShowAtOnce(move);
        if (!more) break;
        co_await WaitFrameDuration();
    }
    // Pictures change only here, after the last step; until then the tiles keep their old ones.
    RefreshSprite(ViewsOf(shuffle.RefreshTiles()), sprites);
    --running_;
    if (callback) callback();
}

// Walks the layers' own lists in the order of arrayLayers, so tiles in the tray are not part of
// the result.
std::vector<RTTileDataSource*> RTTileMapDataSource::FlatTileMap() const {
    std::vector<RTTileDataSource*> views;
    for (auto* layer : arrayLayers) {
        if (layer->rtLayer == nullptr) continue;
        for (const auto& tile : layer->rtLayer->arrayTiles) {
            if (RTTileDataSource* view = layer->ViewAt(tile->cellIndex)) views.push_back(view);
        }
    }
    return views;
}

// Every view must be non-null; ViewsOf already leaves nulls out.
int RTTileMapDataSource::RefreshSprite(const std::vector<RTTileDataSource*>& views,
                                       const TileSprites& sprites) {
    int missing = 0;
    for (auto* view : views) missing += view->SetPicture(sprites) ? 0 : 1;
    LogMissingPictures(missing);
    return missing;
}

// Goes by the layerIndex of the bound layer, not by position in the list, so a view without a
// layer is never returned.
RTLayerDataSource* RTTileMapDataSource::SearchLayerWithIndex(int32_t layerIndex) const {
    for (auto* layer : arrayLayers) {
        if (layer->rtLayer != nullptr && layer->rtLayer->layerIndex == layerIndex) return layer;
    }
    return nullptr;
}

RTTileDataSource* RTTileMapDataSource::GetTopMostTile() const {
    for (auto it = arrayLayers.rbegin(); it != arrayLayers.rend(); ++it) {
        RTLayerDataSource* layer = *it;
        if (layer->rtLayer == nullptr || layer->rtLayer->arrayTiles.empty()) continue;
        const auto& tiles = layer->rtLayer->arrayTiles;
        // The remainder keeps the index inside the list: with 7 tiles, a draw of 500 gives 500 % 7
        // = 3.
        const auto& tile = tiles[static_cast<size_t>(Util::Next(1000)) % tiles.size()];
        // If the drawn tile has no view, the search moves on to the next layer down and does not
        // draw again.
        if (RTTileDataSource* view = layer->ViewAt(tile->cellIndex)) return view;
    }
    return nullptr;
}

RectF RTTileMapDataSource::ContentRect() const {
    if (rtTileMap == nullptr) return RectF{};
    RectF map = rtTileMap->GetRect();
    float left = map.x;
    float right = map.x + map.width;
    float top = map.y + map.height;
    float bottom = map.y;
    if (bagged != nullptr) {
        const Vector2 tray = bagged->localPosition;
        // The tray can widen the content and lower its bottom edge, but the top stays the map's. A
        // map from -3 to 3 over a tray at x 0 becomes -4.75 to 4.75, which is 9.5 wide.
        left = std::min(left, tray.x - BAGGED_ART_HALF_WIDTH);
        right = std::max(right, tray.x + BAGGED_ART_HALF_WIDTH);
        bottom = std::min(bottom, tray.y - BAGGED_ART_HALF_HEIGHT);
    }
    return RectF{left, bottom, right - left, top - bottom};
}

void RTTileMapDataSource::PlaceContent(Vector2 centre, float width, float maxHeight) {
    RectF content = ContentRect();
    // Both sizes are divisors below; empty content leaves the board where it was.
    if (content.width <= 0 || content.height <= 0) return;
    // The tighter limit wins. Content of 10 by 12 with width 9 and maxHeight 9.6 gives min(0.9,
    // 0.8) = 0.8, so it is drawn 8 wide and 9.6 high.
    const float scale = std::min(width / content.width, maxHeight / content.height);
    Node* node = GetNode();
    node->localScale = {scale, scale};
    const Vector2 middle{content.x + content.width / 2, content.y + content.height / 2};
    // A local point p appears at localPosition + p * scale, so this puts the middle on `centre`.
    // With middle y -2, scale 0.8 and centre y 0, the board moves up by 1.6.
    node->localPosition = centre - middle * scale;
}

void RTTileMapDataSource::SetLayerScale(float scale) {
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(scale > 0)) return;
    layerScale_ = scale;
    for (RTLayerDataSource* layer : arrayLayers) layer->GetNode()->localScale = {scale, scale};
}

bool RTTileMapDataSource::IsAnimating() const {
    RTBaggedDataSource* tray = BaggedView();
    // Flights into the tray are not counted here, so the tray view has to report them.
    return running_ > 0 || !undoFlights_.empty() || (tray != nullptr && tray->IsAnimating());
}
