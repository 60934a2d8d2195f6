#include "board_view/RTTileDataSource.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

using namespace engine;

void RTTileDataSource::Start() {
    if (mainSprite != nullptr && backupLayerID < 0) backupLayerID = mainSprite->SortingLayerID();
}

void RTTileDataSource::UpdateDisplay() {
    if (overlaySprite == nullptr) return;
    Node* overlay = overlaySprite->GetNode();
    Tween::KillAll(overlay);
    const bool locked = tileData && tileData->locked;
    overlaySprite->color.a = locked ? LOCKED_ALPHA : 0.0f;
    overlay->SetActive(locked);
}

void RTTileDataSource::ApplyRowOrder() {
    if (!tileData) return;
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
        if (auto* sprite = GetNode()->Child(i)->GetComponent<Sprite>())
            sprite->orderInLayer = tileData->row * 4 + static_cast<int>(i);
    }
}

void RTTileDataSource::BringToTopMost() {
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
    FadeOverlay(LOCKED_ALPHA, DEFAULT_FADE_TIME, false);
}

void RTTileDataSource::Shake() {
    if (!shaking_) StartRoutine(AsyncShake());
}

Routine RTTileDataSource::AsyncShake() {
    shaking_ = true;
    Node* node = GetNode();
    for (float angle : {8.0f, -8.0f, 0.0f}) {
        const float time = angle == -8.0f ? 0.1f : 0.05f;
        Tween::RotateZ(node, angle, time);
        co_await WaitSeconds(time);
    }
    node->localRotation = 0;
    shaking_ = false;
}

void RTTileDataSource::DestroyOnMatch(float duration) { StartRoutine(AsyncDestroyOnMatch(duration)); }

Routine RTTileDataSource::AsyncDestroyOnMatch(float duration) {
    const double start = Time::time();
    co_await WaitFrameDuration();
    while (true) {
        float r = duration > 0 ? static_cast<float>((Time::time() - start) / duration) : 1.0f;
        r = std::min(r, 1.0f);
        const float s = std::max(0.0f, 1.0f - r);
        GetNode()->localScale = {s, s};
        if (r >= 1.0f) {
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
    if (key >= 0 && static_cast<size_t>(key) < sprites.size()) picture = sprites[static_cast<size_t>(key)];
    mainSprite->texture = picture;
    mainSprite->GetNode()->SetActive(picture != nullptr);
    return picture != nullptr;
}
