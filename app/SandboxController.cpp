#include "app/SandboxController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Util.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
constexpr float SHADE_ALPHA = 0.45f;
constexpr float FLIGHT_TIME = 0.3f;
constexpr float SLIDE_TIME = 0.15f;
constexpr float CLEAR_TIME = 0.1f;
constexpr const char* FRUITS[] = {"tiles/fruits/00_apple",      "tiles/fruits/01_banana",
                                  "tiles/fruits/02_grapes",     "tiles/fruits/03_watermelon",
                                  "tiles/fruits/04_orange",     "tiles/fruits/05_lemon",
                                  "tiles/fruits/07_strawberry", "tiles/fruits/08_cherries"};
}  // namespace

void SandboxController::AddTile(int layer, int row, Vector2 position, int key) {
    Tile t;
    t.layer = layer;
    t.row = row;
    t.key = key;
    t.home = position;
    t.node = board->CreateChild("Tile");
    t.node->localPosition = position;
    const std::string sorting = SortingLayers::BoardLayer(layer);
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
    t.picture = addSprite("Picture", FRUITS[key % 8], row * 4 + 1, {1.0f, 1.0f}, {0, 0.02f});
    t.shade = addSprite("Shade", "ui/tile_shade", row * 4 + 2, {1.40f, 1.52f}, {0, -0.06f});
    t.shade->color.a = 0;
    tiles_.push_back(t);
}

void SandboxController::Start() {
    UpdateLocks(0);
    UpdateBadges();
}

void SandboxController::Update() {
    // 18 units of height, widened on narrow screens so the tray's 10 units always fit.
    if (camera) camera->orthographicSize = std::max(9.0f, 5.0f / camera->Aspect());
}

void SandboxController::UpdateLocks(float fade) {
    for (Tile& t : tiles_) {
        if (t.inTray || t.cleared) continue;
        bool covered = false;
        for (const Tile& above : tiles_) {
            if (above.layer != t.layer + 1 || above.inTray || above.cleared) continue;
            if (std::fabs(above.home.x - t.home.x) < TILE - 0.01f &&
                std::fabs(above.home.y - t.home.y) < TILE - 0.01f) {
                covered = true;
                break;
            }
        }
        if (covered == t.locked && fade > 0) continue;
        t.locked = covered;
        Tween::KillAll(t.shade->GetNode());
        if (fade > 0) {
            UiTweens::Fade(t.shade, covered ? SHADE_ALPHA : 0, fade);
        } else {
            t.shade->color.a = covered ? SHADE_ALPHA : 0;
        }
    }
}

Vector2 SandboxController::SlotWorld(int slot) const {
    return tray->TransformPoint({(static_cast<float>(slot) - (TRAY_SLOTS - 1) / 2) * TILE, 0});
}

void SandboxController::SetTopMost(Tile& t, bool topMost) {
    const int layer = topMost ? SortingLayers::IdOf(SortingLayers::TOP_MOST)
                              : SortingLayers::IdOf(SortingLayers::BoardLayer(t.layer));
    for (Sprite* s : {t.face, t.picture, t.shade}) s->SetSortingLayerID(layer);
}

void SandboxController::RelayoutTray(float duration) {
    for (size_t slot = 0; slot < trayOrder_.size(); ++slot) {
        Tile& t = tiles_[static_cast<size_t>(trayOrder_[slot])];
        if (t.flying) continue;
        const Vector2 target = SlotWorld(static_cast<int>(slot));
        if (duration > 0) {
            Tween::Move(t.node, target, duration);
        } else {
            t.node->SetWorldPosition(target);
        }
    }
}

void SandboxController::OnBoardPressed(const PointerEvent& event) {
    if (popupOpen_ || !camera) return;
    const Vector2 local = board->InverseTransformPoint(camera->ScreenToWorld(event.position));
    int best = -1;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& t = tiles_[i];
        if (t.inTray || t.cleared) continue;
        if (std::fabs(local.x - t.home.x) > TILE / 2 || std::fabs(local.y - t.home.y) > TILE / 2) continue;
        if (best < 0 || t.layer > tiles_[static_cast<size_t>(best)].layer) best = static_cast<int>(i);
    }
    if (best < 0) return;
    if (tiles_[static_cast<size_t>(best)].locked) {
        // A covered tile gives a small shake instead of moving.
        Node* n = tiles_[static_cast<size_t>(best)].node;
        Tween::KillAll(n);
        n->localRotation = 0;
        Tween::RotateZ(n, 8, 0.05f).OnComplete([n] {
            Tween::RotateZ(n, -8, 0.1f).OnComplete([n] { Tween::RotateZ(n, 0, 0.05f); });
        });
        return;
    }
    Pick(best);
}

void SandboxController::Pick(int index) {
    if (static_cast<int>(trayOrder_.size()) >= TRAY_SLOTS) {
        message->text = "The tray is full: undo a tile";
        return;
    }
    Tile& t = tiles_[static_cast<size_t>(index)];
    // After the last tile of the same picture, so pairs sit together.
    size_t slot = trayOrder_.size();
    for (size_t i = trayOrder_.size(); i-- > 0;) {
        if (tiles_[static_cast<size_t>(trayOrder_[i])].key == t.key) {
            slot = i + 1;
            break;
        }
    }
    trayOrder_.insert(trayOrder_.begin() + static_cast<long>(slot), index);
    t.inTray = true;
    t.flying = true;
    picks_.push_back(index);
    Tween::KillAll(t.node);
    t.node->localRotation = 0;
    SetTopMost(t, true);
    t.shade->color.a = 0;
    UpdateLocks(0.1f);
    RelayoutTray(SLIDE_TIME);
    StartRoutine(AsyncFly(index));
}

Routine SandboxController::AsyncFly(int index) {
    co_await NextFrame();
    Tile* t = &tiles_[static_cast<size_t>(index)];
    const auto slotOf = [this, index] {
        return static_cast<int>(std::find(trayOrder_.begin(), trayOrder_.end(), index) - trayOrder_.begin());
    };
    Tween::Move(t->node, SlotWorld(slotOf()), FLIGHT_TIME, Ease::OutQuad);
    co_await WaitSeconds(FLIGHT_TIME);
    t = &tiles_[static_cast<size_t>(index)];
    t->flying = false;
    if (!t->inTray) co_return;
    // The flight may have ended in a slot that moved meanwhile: settle into the current one.
    Tween::Move(t->node, SlotWorld(slotOf()), 0.05f);

    std::vector<int> same;
    for (int i : trayOrder_) {
        if (tiles_[static_cast<size_t>(i)].key == t->key && !tiles_[static_cast<size_t>(i)].flying)
            same.push_back(i);
    }
    if (same.size() >= 3) {
        same.resize(3);
        for (int i : same) {
            Tile& c = tiles_[static_cast<size_t>(i)];
            c.cleared = true;
            c.inTray = false;
            trayOrder_.erase(std::find(trayOrder_.begin(), trayOrder_.end(), i));
            std::erase(picks_, i);
            Node* n = c.node;
            Tween::KillAll(n);
            Tween::Scale(n, {0, 0}, CLEAR_TIME, Ease::Linear).OnComplete([n] { n->SetActive(false); });
        }
        co_await WaitSeconds(CLEAR_TIME);
        RelayoutTray(SLIDE_TIME);
        const bool won = std::all_of(tiles_.begin(), tiles_.end(), [](const Tile& x) { return x.cleared; });
        if (won) StartRoutine(AsyncShowPopup());
    }
}

int SandboxController::FreeTileFor(bool preferPairs) const {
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

void SandboxController::OnButtonUndoClicked() {
    if (popupOpen_ || picks_.empty() || boosters_[0] == 0) return;
    const int index = picks_.back();
    Tile& t = tiles_[static_cast<size_t>(index)];
    if (t.flying) return;
    picks_.pop_back();
    trayOrder_.erase(std::find(trayOrder_.begin(), trayOrder_.end(), index));
    t.inTray = false;
    --boosters_[0];
    Node* n = t.node;
    Tile* tile = &t;
    Tween::LocalMove(n, t.home, 0.25f).OnComplete([this, tile] {
        SetTopMost(*tile, false);
        UpdateLocks(0.1f);
    });
    UpdateLocks(0.1f);
    RelayoutTray(0.05f);
    UpdateBadges();
}

void SandboxController::OnButtonHintClicked() {
    if (popupOpen_ || boosters_[1] == 0) return;
    const int index = FreeTileFor(true);
    if (index < 0) return;
    --boosters_[1];
    UpdateBadges();
    Pick(index);
}

void SandboxController::OnButtonShuffleClicked() {
    if (popupOpen_ || boosters_[2] == 0) return;
    --boosters_[2];
    UpdateBadges();
    std::vector<int> keys;
    for (const Tile& t : tiles_) {
        if (!t.inTray && !t.cleared) keys.push_back(t.key);
    }
    Util::Shuffle(keys);
    size_t k = 0;
    for (Tile& t : tiles_) {
        if (t.inTray || t.cleared) continue;
        t.key = keys[k++];
        t.picture->SetPicture(FRUITS[t.key % 8]);
        t.node->localScale = {0.8f, 0.8f};
        Tween::Scale(t.node, {1, 1}, 0.25f, Ease::OutBack);
    }
    boardSparkle->Play();
}

void SandboxController::OnButtonSettingsClicked() {
    if (!popupOpen_) StartRoutine(AsyncShowPopup());
}

void SandboxController::OnButtonContinueClicked() {
    if (popupOpen_) StartRoutine(AsyncClosePopup());
}

void SandboxController::UpdateBadges() {
    for (size_t i = 0; i < badges.size(); ++i) {
        if (!badges[i]) continue;
        badges[i]->text = boosters_[i] > 0 ? std::to_string(boosters_[i]) : "+";
    }
}

Routine SandboxController::AsyncShowPopup() {
    popupOpen_ = true;
    co_await NextFrame();
    backdrop->SetActive(true);
    backdropImage->color = Color(0, 0, 0, 0);
    UiTweens::Fade(backdropImage, 0.7f, 0.2f);
    popup->SetActive(true);
    popup->localScale = {0, 0};
    for (Node* star : popupStars) star->localScale = {0, 0};
    Tween::Scale(popup, {1, 1}, 0.3f, Ease::OutBack);
    backdropButton->RemoveAllListeners();
    backdropButton->AddListener([this] { OnButtonContinueClicked(); });
    co_await WaitSeconds(0.3);
    popupSparkle->Play();
    for (Node* star : popupStars) {
        Tween::Scale(star, {1, 1}, 0.25f, Ease::OutBack);
        co_await WaitSeconds(0.12);
    }
}

Routine SandboxController::AsyncClosePopup() {
    backdropButton->RemoveAllListeners();
    co_await NextFrame();
    popupSparkle->Stop();
    Node* dim = backdrop;
    UiTweens::Fade(backdropImage, 0, 0.2f).OnComplete([dim] { dim->SetActive(false); });
    Node* panel = popup;
    Tween::Scale(popup, {0, 0}, 0.3f, Ease::InBack).OnComplete([this, panel] {
        panel->SetActive(false);
        popupOpen_ = false;
    });
}
