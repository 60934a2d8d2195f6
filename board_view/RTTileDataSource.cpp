/*
 * Drives the look of one tile: its shade, its drawing layer and order, and the wobble, lift, focus
 * glow and final pop. State is set at once and tweens or coroutines on the tile's node let the
 * picture catch up, so a new call may cut in on a running motion. Lift and focus share one route
 * to the top-most layer through UpdateRaised, while BringToTopMost takes that layer over for the
 * tray. Every route back depends on backupLayerID, which must be recorded before the sprites first
 * change layer.
 */
#include "board_view/RTTileDataSource.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board_view/ContrastChoice.h"
#include "engine/Ease.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

using namespace engine;

void RTTileDataSource::Start() {
    // Recorded only while still negative; BringToTopMost and UpdateRaised do the same, so
    // whichever runs first keeps the template's layer and a later one can't overwrite it with the
    // top-most.
    if (mainSprite != nullptr && backupLayerID < 0) backupLayerID = mainSprite->SortingLayerID();
}

void RTTileDataSource::UpdateDisplay() {
    if (overlaySprite == nullptr) return;
    Node* overlay = overlaySprite->GetNode();
    // A fade still running would go on writing the alpha set below.
    Tween::KillAll(overlay);
    const bool locked = tileData && tileData->locked;
    overlaySprite->color.a = locked ? ContrastChoice::ShadeAlpha() : 0.0f;
    overlay->SetActive(locked);
}

void RTTileDataSource::ApplyRowOrder() {
    if (!tileData) return;
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
        // Four numbers per row: in row 2 children 0 to 3 get 8 to 11, and row 3 starts at 12,
        // above them.
        if (auto* sprite = GetNode()->Child(i)->GetComponent<Sprite>())
            sprite->orderInLayer = tileData->row * 4 + static_cast<int>(i);
    }
}

void RTTileDataSource::BringToTopMost() {
    // On its way to the tray: no lift or focus travels with it.
    liftTween_.Kill();
    ApplyLift(0);
    focused_ = false;
    if (focusGlow_) focusGlow_->GetNode()->SetActive(false);
    // Cleared directly, not through UpdateRaised, which would restore the old layer. With focus,
    // lift and this flag all at rest, a later UpdateRaised(false) finds nothing to change and
    // leaves the tray's layer alone.
    raised_ = false;
    if (mainSprite != nullptr && backupLayerID < 0) backupLayerID = mainSprite->SortingLayerID();
    const int id = SortingLayers::IdOf(TOP_MOST_LAYER);
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
        if (auto* sprite = GetNode()->Child(i)->GetComponent<Sprite>()) sprite->SetSortingLayerID(id);
    }
}

void RTTileDataSource::RestoreLayer() {
    if (backupLayerID < 0) return;
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
        if (auto* sprite = GetNode()->Child(i)->GetComponent<Sprite>())
            sprite->SetSortingLayerID(backupLayerID);
    }
}

// Starts from the shade's present alpha, so locking in the middle of an unlock turns the fade
// round without a jump. The node is activated first because a hidden shade has to show while it
// fades in.
void RTTileDataSource::FadeOverlay(float alpha, float duration, bool deactivateAtEnd) {
    if (overlaySprite == nullptr) return;
    Node* overlay = overlaySprite->GetNode();
    Tween::KillAll(overlay);
    overlay->SetActive(true);
    Sprite* sprite = overlaySprite;
    auto tween = Tween::Float(
        overlay, sprite->color.a, alpha, duration, [sprite](float a) { sprite->color.a = a; }, Ease::Linear);
    if (deactivateAtEnd) tween.OnComplete([overlay] { overlay->SetActive(false); });
}

void RTTileDataSource::UnlockTile(float duration) {
    if (tileData) tileData->locked = false;
    FadeOverlay(0.0f, duration, true);
}

void RTTileDataSource::LockTile() {
    if (tileData) tileData->locked = true;
    FadeOverlay(ContrastChoice::ShadeAlpha(), DEFAULT_FADE_TIME, false);
}

void RTTileDataSource::Shake() {
    // A refused pick says so by its sound alone under reduced motion.
    if (Motion::Reduced()) return;
    // A second tap during the wobble is ignored, so two routines never turn the node at once.
    if (!shaking_) StartRoutine(AsyncShake());
}

Routine RTTileDataSource::AsyncShake() {
    shaking_ = true;
    Node* node = GetNode();
    for (float angle : {8.0f, -8.0f, 0.0f}) {
        // The middle swing covers 16 degrees, twice the others, so it gets twice the time; the
        // whole wobble lasts 0.2 s.
        const float time = angle == -8.0f ? 0.1f : 0.05f;
        Tween::RotateZ(node, angle, time);
        co_await WaitSeconds(time);
    }
    node->localRotation = 0;
    shaking_ = false;
}

void RTTileDataSource::DestroyOnMatch(float duration) { StartRoutine(AsyncDestroyOnMatch(duration)); }

namespace {
// Every picture of a tile (its face, its picture, its shade) at a share of its own alpha.
void CollectSprites(Node* node, std::vector<std::pair<NodeRef, float>>* out) {
    if (auto* sprite = node->GetComponent<Sprite>()) out->push_back({node->Ref(), sprite->color.a});
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectSprites(node->Child(i), out);
}
}  // namespace

Sprite* RTTileDataSource::AddPopGlow() {
    Sprite* face = GetNode()->ChildCount() > 0 ? GetNode()->Child(0)->GetComponent<Sprite>() : nullptr;
    if (face == nullptr) return nullptr;
    // The glow goes one above the highest child sprite: with orders 8 to 11 it gets 12.
    int top = face->orderInLayer;
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
        if (auto* sprite = GetNode()->Child(i)->GetComponent<Sprite>())
            top = std::max(top, sprite->orderInLayer);
    }
    Node* child = GetNode()->CreateChild("PopGlow");
    child->localPosition = face->GetNode()->localPosition;
    auto* glow = child->AddComponent<Sprite>();
    glow->SetPicture("ui/tile_glow");
    glow->size = face->size;
    glow->SetSortingLayerID(face->SortingLayerID());
    glow->orderInLayer = top + 1;
    glow->color.a = 0;
    return glow;
}

Routine RTTileDataSource::AsyncDestroyOnMatch(float duration) {
    // Taken before the first wait, so that frame counts towards the duration.
    const double start = Time::time();
    // Under reduced motion a matched tile fades where it is instead of popping.
    const bool fade = Motion::Reduced();
    // Holds references, not bare pointers, because a child may go during the fade; each sprite
    // keeps its starting alpha so a half-clear shade fades in proportion.
    std::vector<std::pair<NodeRef, float>> sprites;
    if (fade) CollectSprites(GetNode(), &sprites);
    Sprite* glow = fade ? nullptr : AddPopGlow();
    co_await WaitFrameDuration();
    while (true) {
        // A duration of zero or less goes straight to the end state and avoids the division.
        float r = duration > 0 ? static_cast<float>((Time::time() - start) / duration) : 1.0f;
        r = std::min(r, 1.0f);
        if (fade) {
            const float s = std::max(0.0f, 1.0f - r);
            for (const auto& [ref, alpha] : sprites) {
                Node* n = ref.Get();
                if (auto* sprite = n ? n->GetComponent<Sprite>() : nullptr) sprite->color.a = alpha * s;
            }
        } else {
            // A quick swell that lights the rim, then a shrink that speeds up to nothing.
            float s;
            // Both branches meet at POP_SCALE. With a duration of 0.1 s the swell ends at 0.04 s;
            // at 0.02 s, r is 0.2, k is 0.75 and the scale is 1.15.
            if (r < POP_SWELL) {
                const float k = Evaluate(Ease::OutQuad, r / POP_SWELL);
                s = 1 + (POP_SCALE - 1) * k;
                if (glow) glow->color.a = k;
            } else {
                s = POP_SCALE * (1 - Evaluate(Ease::InSine, (r - POP_SWELL) / (1 - POP_SWELL)));
                if (glow) glow->color.a = 1;
            }
            s = std::max(0.0f, s);
            GetNode()->localScale = {s, s};
        }
        if (r >= 1.0f) {
            // Leaves the final state up for one more frame; after Destroy the routine must not
            // touch the tile again.
            co_await WaitFrameDuration();
            GetNode()->Destroy();
            co_return;
        }
        co_await WaitFrameDuration();
    }
}

bool RTTileDataSource::SetPicture(const TileSprites& sprites) {
    if (mainSprite == nullptr || !tileData) return false;
    const int32_t key = tileData->textureKey;
    std::shared_ptr<Texture> picture;
    // A key outside the set leaves the picture null, which also clears an earlier one and hides
    // its node.
    if (key >= 0 && static_cast<size_t>(key) < sprites.size()) picture = sprites[static_cast<size_t>(key)];
    mainSprite->texture = picture;
    mainSprite->GetNode()->SetActive(picture != nullptr);
    return picture != nullptr;
}

void RTTileDataSource::ApplyLift(float lift) {
    // The pieces move, not the tile object: flights and the layout own its position.
    const float by = lift - lift_;
    lift_ = lift;
    if (by == 0) return;
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) GetNode()->Child(i)->localPosition.y += by;
}

void RTTileDataSource::Lift(bool up) {
    const float target = up ? LIFT_HEIGHT : 0.0f;
    liftTween_.Kill();
    if (lift_ != target) {
        // Time shrinks with the distance left: from 0.03 up to 0.12 takes 0.09 s, so a reversed
        // lift doesn't drag.
        const float duration = LIFT_SECONDS * std::fabs(target - lift_) / LIFT_HEIGHT;
        liftTween_ = Tween::Float(
                         GetNode(), lift_, target, duration, [this](float v) { ApplyLift(v); }, Ease::OutQuad)
                         .OnComplete([this] { UpdateRaised(false); });
    }
    // Raises the tile before the tween's first step, while lift_ may still be 0; on the way down
    // the completion callback lowers it again.
    UpdateRaised(lift_ != target);
}

void RTTileDataSource::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Made on first focus, then only switched on and off. It copies the face's current position
    // and layer, so it fits even when the tile is already lifted.
    if (focused && !focusGlow_) {
        Node* child = GetNode()->CreateChild("Focus");
        focusGlow_ = child->AddComponent<Sprite>();
        focusGlow_->SetPicture("ui/tile_focus");
        if (Sprite* face =
                GetNode()->ChildCount() > 0 ? GetNode()->Child(0)->GetComponent<Sprite>() : nullptr) {
            focusGlow_->size = face->size;
            child->localPosition = face->GetNode()->localPosition;
            focusGlow_->SetSortingLayerID(face->SortingLayerID());
        }
        ApplyRowOrder();
    }
    if (focusGlow_) focusGlow_->GetNode()->SetActive(focused);
    UpdateRaised(liftTween_.IsActive());
}

void RTTileDataSource::UpdateRaised(bool moving) {
    // The small threshold keeps a rounding remainder in the lift from holding a settled tile above
    // the board.
    const bool want = focused_ || moving || lift_ > 0.0001f;
    if (want == raised_) return;
    if (want) {
        if (mainSprite != nullptr && backupLayerID < 0) backupLayerID = mainSprite->SortingLayerID();
        const int id = SortingLayers::IdOf(TOP_MOST_LAYER);
        for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
            if (auto* sprite = GetNode()->Child(i)->GetComponent<Sprite>()) sprite->SetSortingLayerID(id);
        }
    } else {
        RestoreLayer();
    }
    raised_ = want;
}
