/*
 * Keeps the tile views in the tray lined up with the record in rtBaggedTiles, which decides the
 * slots. A placement reaches the views after the record has changed: AddNewTile works out who must
 * move, AsyncPlace starts the motion a frame later, and for a three AsyncClear pops the tiles and
 * closes the gap. arrayTileDataSource lists the views that count as in the tray, while flights_
 * holds those still on their way in, so MoveToSlot can redirect them. Since undos and picks can
 * overlap these routines, slots and views are looked up again after each wait.
 */
#include "board_view/RTBaggedDataSource.h"

#include <algorithm>

#include "board/MapDimension.h"
#include "board_view/RTTileDataSource.h"
#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Routines.h"
#include "engine/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"

using namespace engine;

namespace {
// A view that a routine may still touch a few frames later: alive only while its node is.
struct Held {
    // Read through Get after a wait, since this pointer alone cannot tell that its node is gone.
    RTTileDataSource* view = nullptr;
    NodeRef node;

    explicit Held(RTTileDataSource* v) : view(v), node(v->GetNode()->Ref()) {}
    // A node marked destroyed may still be reachable through its reference, so both conditions are
    // checked.
    RTTileDataSource* Get() const {
        Node* n = node.Get();
        return n != nullptr && !n->IsDestroyed() ? view : nullptr;
    }
};

std::vector<Held> HoldAll(const std::vector<RTTileDataSource*>& views) {
    std::vector<Held> held;
    for (auto* v : views) held.emplace_back(v);
    return held;
}
}  // namespace

Vector2 RTBaggedDataSource::GetLocalPositionForIndex(int32_t index) const {
    // The middle slot sits at x = 0: with seven slots, index 3 is the centre and index 0 lies
    // three tile widths to the left. With an even count the extra slot falls on the right.
    const int32_t middle = (maxItemInBagged - 1) / 2;
    return {static_cast<float>(index - middle) * MapDimension::DoubleCellSize, 0.0f};
}

Vector2 RTBaggedDataSource::SlotWorld(int32_t index) const {
    return GetNode()->TransformPoint(GetLocalPositionForIndex(index));
}

RTTileDataSource* RTBaggedDataSource::SearchTile(const RTTileData& tile) const {
    for (auto* view : arrayTileDataSource) {
        // Compares with SameTile, whereas SlotOf below looks for the very same tile pointer.
        if (view->tileData && view->tileData->SameTile(tile)) return view;
    }
    return nullptr;
}

// The answer is -1 when the record no longer holds the tile, for instance after an undo;
// MoveToSlot ignores that value.
int32_t RTBaggedDataSource::SlotOf(const RTTileDataSource* view) const {
    if (rtBaggedTiles == nullptr || view == nullptr) return -1;
    const auto& tiles = rtBaggedTiles->arrayTiles;
    auto it = std::find(tiles.begin(), tiles.end(), view->tileData);
    return it == tiles.end() ? -1 : static_cast<int32_t>(it - tiles.begin());
}

// Fails when a recorded tile has no view. The list may then be partly filled, and the callers here
// drop it.
bool RTBaggedDataSource::CollectViews(size_t from, std::vector<RTTileDataSource*>& views) const {
    const auto& tiles = rtBaggedTiles->arrayTiles;
    for (size_t i = from; i < tiles.size(); ++i) {
        RTTileDataSource* view = SearchTile(*tiles[i]);
        if (view == nullptr) {
            Log::Write("Oops... Error mia roi");
            return false;
        }
        views.push_back(view);
    }
    return true;
}

void RTBaggedDataSource::Fly(RTTileDataSource* view, Vector2 target, float duration,
                             std::function<void()> landed) {
    Node* node = view->GetNode();
    Tween::KillAll(node);
    Flight& flight = flights_[view];
    // Kept so that a redirected flight can work out how much time it has left.
    flight.endTime = Time::time() + duration;
    flight.landed = std::move(landed);
    // A tile from a scaled layer takes the tray's size on the way.
    if (node->localScale != Vector2{1, 1}) Tween::Scale(node, {1, 1}, duration);
    flight.tween = Tween::Move(node, target, duration).OnComplete([this, view] {
        auto it = flights_.find(view);
        if (it == flights_.end()) return;
        // The entry is erased before the callback runs, so the callback already sees this view as
        // landed. A view whose entry was removed meanwhile lands without any callback.
        auto landed = std::move(it->second.landed);
        flights_.erase(it);
        if (landed) landed();
    });
}

void RTBaggedDataSource::MoveToSlot(RTTileDataSource* view, int32_t slot, float duration) {
    if (slot < 0) return;
    const Vector2 target = SlotWorld(slot);
    auto flying = flights_.find(view);
    if (flying != flights_.end()) {
        // Still on its way in: keep the flight, aimed at the slot the tile has now.
        const float left = std::max(static_cast<float>(flying->second.endTime - Time::time()), 0.0f);
        // Moved out first because Fly overwrites this same entry. A flight of 0.5 s redirected
        // after 0.2 s takes the remaining 0.3 s and keeps its callback.
        auto landed = std::move(flying->second.landed);
        Fly(view, target, left, std::move(landed));
        return;
    }
    Node* node = view->GetNode();
    Tween::KillAll(node);
    // A scale tween may just have been stopped halfway, so full size is set outright.
    node->localScale = {1, 1};
    if (duration <= 0) {
        node->SetWorldPosition(target);
    } else {
        Tween::Move(node, target, duration);
    }
}

void RTBaggedDataSource::AddNewTile(RTTileDataSource* view) {
    if (view == nullptr || rtBaggedTiles == nullptr) return;
    // Changes the record first; the overload it calls expects a placement that has already been
    // applied.
    AddNewTile(view, rtBaggedTiles->PlaceTileInPlay(view->tileData));
}

void RTBaggedDataSource::NonanimateAddNewTile(RTTileDataSource* view) {
    if (view == nullptr || rtBaggedTiles == nullptr) return;
    NonanimateAddNewTile(view, rtBaggedTiles->PlaceTileInPlay(view->tileData));
}

void RTBaggedDataSource::AddNewTile(RTTileDataSource* view, const RTBaggedPlacement& placement) {
    if (view == nullptr || rtBaggedTiles == nullptr || !placement.accepted) return;
    Node* node = view->GetNode();
    node->SetParent(GetNode(), true);
    const int32_t p = placement.slot;
    // The record already holds the outcome: the tiles that make room are those after the
    // arrival, or after a three those from where the pair was.
    const size_t from = static_cast<size_t>(placement.cleared ? std::max(p - 2, 0) : p + 1);
    std::vector<RTTileDataSource*> shifted;
    if (!CollectViews(from, shifted)) return;
    // Slots the shifted tiles hold while the three is still visible. With a pair in slots 2 and 3
    // and the arrival in 4, the record already has the following tiles at 2 and 3; adding three
    // sends them to 5 and 6 first.
    std::vector<int32_t> pushed;
    for (size_t i = 0; i < shifted.size(); ++i)
        pushed.push_back(static_cast<int32_t>(from + i) + (placement.cleared ? 3 : 0));

    const Vector2 startLocal = GetNode()->InverseTransformPoint(node->WorldPosition());
    const float flightTime = MapDimension::GetTimeMoveTile(startLocal.y - GetLocalPositionForIndex(p).y);
    std::vector<RTTileDataSource*> three;
    // The pair leaves the view list at once and the arrival never joins it, so free space is right
    // immediately, although the three nodes stay until their animation ends.
    if (placement.cleared) {
        three.push_back(view);
        for (const auto& tile : placement.clearedTiles) {
            RTTileDataSource* other = SearchTile(*tile);
            if (other == nullptr) continue;
            three.push_back(other);
            arrayTileDataSource.erase(
                std::find(arrayTileDataSource.begin(), arrayTileDataSource.end(), other));
        }
    } else {
        arrayTileDataSource.push_back(view);
    }
    StartRoutine(AsyncPlace(view, shifted, pushed, SlotWorld(p), flightTime, three));
}

Routine RTBaggedDataSource::AsyncPlace(RTTileDataSource* view, std::vector<RTTileDataSource*> shifted,
                                       std::vector<int32_t> pushedSlots, Vector2 target, float flightTime,
                                       std::vector<RTTileDataSource*> three) {
    // Wrapped before the wait; afterwards Get tells whether a view is still there.
    Held picked(view);
    std::vector<Held> held = HoldAll(shifted);
    // Raised before the wait, so the clear counts from the pick rather than from the landing;
    // AsyncClear lowers it.
    if (!three.empty()) ++clearing_;
    co_await WaitFrameDuration();
    auto inTray = [this](RTTileDataSource* v) {
        return std::find(arrayTileDataSource.begin(), arrayTileDataSource.end(), v) !=
               arrayTileDataSource.end();
    };
    for (size_t i = 0; i < held.size(); ++i) {
        RTTileDataSource* v = held[i].Get();
        // Undone within the frame: it is on its way home, not ours to move.
        if (v == nullptr || !inTray(v)) continue;
        // Without a three the record's slot is where the tile was pushed to; after a three it
        // first makes room and closes the gap once the flight lands.
        MoveToSlot(v, three.empty() ? SlotOf(v) : pushedSlots[i], DEFAULT_TIME_AFFECT_TILES_MOVE_RIGHT);
    }
    RTTileDataSource* flying = picked.Get();
    // The list test applies only without a three, because the arrival of a three was never put in
    // the list.
    if (flying == nullptr || (three.empty() && !inTray(flying))) co_return;
    if (three.empty()) {
        const int32_t slot = SlotOf(flying);
        // The slot is asked for again because another pick may have shifted it during the wait;
        // the earlier target serves if the record no longer has the tile.
        Fly(flying, slot >= 0 ? SlotWorld(slot) : target, flightTime, nullptr);
        co_return;
    }
    Fly(flying, target, flightTime, [this, three, shifted] { StartRoutine(AsyncClear(three, shifted)); });
}

Routine RTBaggedDataSource::AsyncClear(std::vector<RTTileDataSource*> three,
                                       std::vector<RTTileDataSource*> shifted) {
    std::vector<Held> held = HoldAll(three);
    std::vector<Held> moved = HoldAll(shifted);
    // A pair tile picked just before may still be in the air: the three shrink together.
    auto landed = [this, &held] {
        // A view that is gone counts as landed, so the wait does not hang on it.
        return std::none_of(held.begin(), held.end(), [this](const Held& h) {
            RTTileDataSource* v = h.Get();
            return v != nullptr && flights_.count(v) != 0;
        });
    };
    co_await WaitUntil(landed);
    // Collected again after the wait, as some of the three may have gone meanwhile.
    std::vector<RTTileDataSource*> popping;
    for (const Held& h : held) {
        if (RTTileDataSource* v = h.Get()) popping.push_back(v);
    }
    Pop(popping);
    for (RTTileDataSource* v : popping) v->DestroyOnMatch(CLEAR_TIME);
    for (const Held& h : moved) {
        RTTileDataSource* v = h.Get();
        // Closes the gap using the record's slots: the tiles sent to 5 and 6 in the example above
        // return to 2 and 3, unless later moves changed that.
        if (v != nullptr) MoveToSlot(v, SlotOf(v), DEFAULT_TIME_AFFECT_TILES_MOVE_RIGHT);
    }
    co_await WaitSeconds(CLEAR_TIME);
    --clearing_;
}

void RTBaggedDataSource::Pop(const std::vector<RTTileDataSource*>& three) {
    // Called before the early return, so listeners hear of the match under reduced motion too.
    if (onMatchPop) onMatchPop();
    // Under reduced motion the three fade where they are, without stars.
    if (three.empty() || Motion::Reduced()) return;
    Vector2 middle{0, 0};
    for (RTTileDataSource* v : three) middle += v->GetNode()->localPosition;
    Node* pop = GetNode()->CreateChild("MatchPop");
    // The burst sits at the average of the tiles' places: x of 1, 2 and 3 gives 2. The empty case
    // returned above, so there is no division by zero.
    pop->localPosition = middle * (1.0f / static_cast<float>(three.size()));
    pop->AddComponent<ParticleEmitter>(ParticlePresets::MatchPop())->Play();
    NodeRef ref = pop->Ref();
    Tween::Delay(pop, ParticlePresets::MATCH_POP_SECONDS, [ref] {
        if (Node* n = ref.Get()) n->Destroy();
    });
}

// Reaches the outcome of AddNewTile within the call, without starting a routine.
void RTBaggedDataSource::NonanimateAddNewTile(RTTileDataSource* view, const RTBaggedPlacement& placement) {
    if (view == nullptr || rtBaggedTiles == nullptr || !placement.accepted) return;
    Node* node = view->GetNode();
    node->SetParent(GetNode(), true);
    Tween::KillAll(node);
    node->localScale = {1, 1};
    if (placement.cleared) {
        node->Destroy();
        for (const auto& tile : placement.clearedTiles) {
            RTTileDataSource* other = SearchTile(*tile);
            if (other == nullptr) continue;
            // Without its entry, a flight of this view can no longer run its landing callback.
            flights_.erase(other);
            arrayTileDataSource.erase(
                std::find(arrayTileDataSource.begin(), arrayTileDataSource.end(), other));
            other->GetNode()->Destroy();
        }
    } else {
        arrayTileDataSource.push_back(view);
        node->SetWorldPosition(SlotWorld(placement.slot));
    }
    for (auto* v : arrayTileDataSource) {
        // Duration 0 puts resting tiles in place at once, but a tile still flying in keeps its
        // flight and is only redirected.
        if (v != view) MoveToSlot(v, SlotOf(v), 0);
    }
}

void RTBaggedDataSource::Remove(RTTileDataSource* view, bool animated) {
    auto it = std::find(arrayTileDataSource.begin(), arrayTileDataSource.end(), view);
    if (it == arrayTileDataSource.end() || rtBaggedTiles == nullptr) return;
    auto& tiles = rtBaggedTiles->arrayTiles;
    // The model may have taken the tile out already (an undo changes the record first); the
    // tiles after its old slot are then those at and after it now.
    int32_t index = SlotOf(view);
    std::vector<RTTileDataSource*> after;
    if (index >= 0) {
        // Done before anything is erased, so a failed lookup leaves both the record and the view
        // list as they were.
        if (!CollectViews(static_cast<size_t>(index) + 1, after)) {
            Log::Write("Oops... WHY IT NULL!!!");
            return;
        }
        tiles.erase(tiles.begin() + index);
        auto& order = rtBaggedTiles->arrayFILOTiles;
        auto inOrder = std::find(order.begin(), order.end(), view->tileData);
        if (inOrder != order.end()) order.erase(inOrder);
    } else {
        // The old slot is unknown here, so all other views are sent to their recorded slots; those
        // already there stay put.
        for (auto* v : arrayTileDataSource) {
            if (v != view) after.push_back(v);
        }
    }
    arrayTileDataSource.erase(it);
    // Forgets the flight without calling its landing callback. The node is neither destroyed nor
    // moved here; that is left to the caller.
    flights_.erase(view);
    for (auto* v : after)
        MoveToSlot(v, SlotOf(v), animated ? MapDimension::DEFAULT_TIME_MOVE_ONE_TILE : 0.0f);
}

void RTBaggedDataSource::RemoveTileDataSource(RTTileDataSource* view) { Remove(view, true); }

void RTBaggedDataSource::ForceRemoveTileDataSource(RTTileDataSource* view) { Remove(view, false); }

RTTileDataSource* RTBaggedDataSource::GetLastTile() const {
    // New views are appended, so the last one is the latest arrival, not the rightmost slot.
    return arrayTileDataSource.empty() ? nullptr : arrayTileDataSource.back();
}

std::vector<int32_t> RTBaggedDataSource::GetKeyDoubleCard() const {
    return rtBaggedTiles ? rtBaggedTiles->GetArrayDoubleCard() : std::vector<int32_t>{};
}

std::vector<int32_t> RTBaggedDataSource::GetKeySingleCard() const {
    return rtBaggedTiles ? rtBaggedTiles->GetKeySingleCard() : std::vector<int32_t>{};
}

int32_t RTBaggedDataSource::GetFreeSpace() const {
    // Counts views in the list, so a three that is still shrinking takes up no space.
    return maxItemInBagged - static_cast<int32_t>(arrayTileDataSource.size());
}

// Rebuilds the view list in arrayFILOTiles order, which GetLastTile relies on. Views whose tile is
// not recorded drop out of the list, but their nodes remain.
void RTBaggedDataSource::ValidateArrayTile() {
    if (rtBaggedTiles == nullptr) return;
    std::vector<RTTileDataSource*> ordered;
    for (const auto& tile : rtBaggedTiles->arrayFILOTiles) {
        if (RTTileDataSource* view = SearchTile(*tile)) ordered.push_back(view);
    }
    arrayTileDataSource = std::move(ordered);
}

// Returns how many views could not be given a picture from the set.
int RTBaggedDataSource::ApplyNewTileSet(const TileSprites& sprites) {
    int missing = 0;
    for (auto* view : arrayTileDataSource) missing += view->SetPicture(sprites) ? 0 : 1;
    return missing;
}

void RTBaggedDataSource::Clean() {
    // Stopped first, so no waiting place or clear routine resumes on the views removed below.
    Routines::StopOwnedBy(GetNode());
    // Every tile object under the tray goes, also those of a three still flying in or shrinking,
    // which have already left the view list.
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
        Node* child = GetNode()->Child(i);
        // The bar and the slots carry no tile view, so they stay for the next board.
        if (child->GetComponent<RTTileDataSource>() != nullptr) child->Destroy();
    }
    arrayTileDataSource.clear();
    flights_.clear();
    // The stopped routines can no longer lower the count, so it is reset here.
    clearing_ = 0;
    if (rtBaggedTiles != nullptr) {
        // Empties the record itself, not just this view of it. With the pointer then null, new
        // tiles are ignored until a record is set again.
        rtBaggedTiles->arrayTiles.clear();
        rtBaggedTiles->arrayFILOTiles.clear();
    }
    rtBaggedTiles = nullptr;
}

void RTBaggedDataSource::OnDestroy() { flights_.clear(); }
