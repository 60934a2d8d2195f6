/*
 * Keeps a stacked tile board and its tray as two lists: tiles_ holds the records and trayOrder_
 * holds indices into it, left to right. Indices stay valid because a tile that leaves play is
 * flagged, not erased. AddTile leaves tiles unlocked, so UpdateLocks has to run once the board is
 * filled. Taking or returning a tile changes only the list and its flag; RelayoutTray and
 * UpdateLocks must follow to bring positions and shades up to date.
 */
#include "app/SandboxBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
constexpr float SHADE_ALPHA = 0.45f;
constexpr const char* FRUITS[] = {"tiles/fruits/00_apple",      "tiles/fruits/01_banana",
                                  "tiles/fruits/02_grapes",     "tiles/fruits/03_watermelon",
                                  "tiles/fruits/04_orange",     "tiles/fruits/05_lemon",
                                  "tiles/fruits/07_strawberry", "tiles/fruits/08_cherries"};
constexpr int FRUIT_COUNT = 8;
}  // namespace

void SandboxBoard::AddTile(int layer, int row, Vector2 position, int key) {
    Tile t;
    t.layer = layer;
    t.row = row;
    t.key = key;
    t.home = position;
    t.node = GetNode()->CreateChild("Tile");
    t.node->localPosition = position;
    const std::string sorting = SortingLayers::BoardLayer(layer);
    // Four orders per row leave room for the three sprites: row 2 uses 8, 9 and 10, and row 3
    // starts at 12, so a later row draws over an earlier one.
    auto addSprite = [&](const char* name, const std::string& picture, int order, Vector2 size,
                         Vector2 offset) {
        Node* child = t.node->CreateChild(name);
        child->localPosition = offset;
        auto* s = child->AddComponent<Sprite>();
        s->SetPicture(picture);
        s->size = size;
        s->SetSortingLayer(sorting);
        s->orderInLayer = order;
        return s;
    };
    // The face is drawn a little lower than the tile's centre: its bottom edge is the tile's thickness.
    t.face = addSprite("Face", "ui/tile_face", row * 4, {1.40f, 1.52f}, {0, -0.06f});
    t.picture = addSprite("Picture", FRUITS[key % FRUIT_COUNT], row * 4 + 1, {1.0f, 1.0f}, {0, 0.02f});
    t.shade = addSprite("Shade", "ui/tile_shade", row * 4 + 2, {1.40f, 1.52f}, {0, -0.06f});
    t.shade->color.a = 0;
    // Growing the vector can move the tiles, so hold an index across this call, not a reference
    // from At.
    tiles_.push_back(t);
}

// Tests against home, so a tile in motion is still found at its board place. On equal layers the
// earlier tile wins, as only a strictly higher layer replaces it.
int SandboxBoard::TileUnder(Vector2 world) const {
    const Vector2 local = GetNode()->InverseTransformPoint(world);
    int best = -1;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& t = tiles_[i];
        if (t.inTray || t.cleared) continue;
        if (std::fabs(local.x - t.home.x) > TILE_PITCH / 2 || std::fabs(local.y - t.home.y) > TILE_PITCH / 2)
            continue;
        if (best < 0 || t.layer > tiles_[static_cast<size_t>(best)].layer) best = static_cast<int>(i);
    }
    return best;
}

// Walks back from the last added tile. With preferPairs the first free tile is only a fallback
// until one with a key in the tray turns up.
int SandboxBoard::FreeTile(bool preferPairs) const {
    int fallback = -1;
    for (size_t i = tiles_.size(); i-- > 0;) {
        const Tile& t = tiles_[i];
        if (t.inTray || t.cleared || t.locked) continue;
        if (fallback < 0) fallback = static_cast<int>(i);
        if (!preferPairs) break;
        const auto sameInTray = std::count_if(trayOrder_.begin(), trayOrder_.end(), [&](int k) {
            return tiles_[static_cast<size_t>(k)].key == t.key;
        });
        if (sameInTray >= 1) return static_cast<int>(i);
    }
    return fallback;
}

bool SandboxBoard::AllCleared() const {
    return std::all_of(tiles_.begin(), tiles_.end(), [](const Tile& t) { return t.cleared; });
}

// Tray keys 1, 2, 2, 3 and a new 2 give slot 3, right behind the last 2; a new key goes to the
// end. Nothing here limits the count, so check TrayFull first.
void SandboxBoard::AddToTray(int index) {
    const int key = At(index).key;
    size_t slot = trayOrder_.size();
    for (size_t i = trayOrder_.size(); i-- > 0;) {
        if (tiles_[static_cast<size_t>(trayOrder_[i])].key == key) {
            slot = i + 1;
            break;
        }
    }
    trayOrder_.insert(trayOrder_.begin() + static_cast<long>(slot), index);
    At(index).inTray = true;
}

void SandboxBoard::RemoveFromTray(int index) {
    std::erase(trayOrder_, index);
    At(index).inTray = false;
}

// A tile that is not in the tray gives the tray's size, one past the last slot.
int SandboxBoard::SlotOf(int index) const {
    return static_cast<int>(std::find(trayOrder_.begin(), trayOrder_.end(), index) - trayOrder_.begin());
}

// Centred on the tray node: slot 0 lies at -3.84, slot 3 at 0 and slot 6 at 3.84.
Vector2 SandboxBoard::SlotWorld(int slot) const {
    return tray->TransformPoint({(static_cast<float>(slot) - (TRAY_SLOTS - 1) / 2.0f) * TILE_PITCH, 0});
}

void SandboxBoard::RelayoutTray(float seconds) {
    for (size_t slot = 0; slot < trayOrder_.size(); ++slot) {
        Tile& t = tiles_[static_cast<size_t>(trayOrder_[slot])];
        // A flying tile keeps its slot but is not moved, so this tween does not fight its flight.
        if (t.flying) continue;
        const Vector2 target = SlotWorld(static_cast<int>(slot));
        if (seconds > 0) {
            Tween::Move(t.node, target, seconds);
        } else {
            t.node->SetWorldPosition(target);
        }
    }
}

void SandboxBoard::UpdateLocks(float fadeSeconds) {
    for (Tile& t : tiles_) {
        if (t.inTray || t.cleared) continue;
        bool covered = false;
        for (const Tile& above : tiles_) {
            if (above.layer != t.layer + 1 || above.inTray || above.cleared) continue;
            // Only the next layer up counts. A half-tile offset of 0.64 covers; a full 1.28 does
            // not, and the 0.01 absorbs rounding.
            if (std::fabs(above.home.x - t.home.x) < TILE_PITCH - 0.01f &&
                std::fabs(above.home.y - t.home.y) < TILE_PITCH - 0.01f) {
                covered = true;
                break;
            }
        }
        // With a fade, an unchanged tile is skipped; at 0 the shade is set afresh regardless,
        // which also ends a fade still running.
        if (covered == t.locked && fadeSeconds > 0) continue;
        t.locked = covered;
        Tween::KillAll(t.shade->GetNode());
        if (fadeSeconds > 0) {
            UiTweens::Fade(t.shade, covered ? SHADE_ALPHA : 0, fadeSeconds);
        } else {
            t.shade->color.a = covered ? SHADE_ALPHA : 0;
        }
    }
}

void SandboxBoard::SetTopMost(Tile& t, bool topMost) {
    const int layer = topMost ? SortingLayers::IdOf(SortingLayers::TOP_MOST)
                              : SortingLayers::IdOf(SortingLayers::BoardLayer(t.layer));
    for (Sprite* s : {t.face, t.picture, t.shade}) s->SetSortingLayerID(layer);
}

void SandboxBoard::SetPicture(Tile& t, int key) {
    t.key = key;
    t.picture->SetPicture(FRUITS[key % FRUIT_COUNT]);
}
