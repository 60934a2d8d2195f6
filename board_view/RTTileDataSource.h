#pragma once

#include <string>

#include "board/RTTileData.h"
#include "board_view/TileSprites.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
}

// One tile on screen, bound to its runtime tile: its picture, the dark shade while it is
// covered, the top-most drawing layer on its way to and in the tray, and the shrink when a
// three clears.
class RTTileDataSource : public engine::Component {
  public:
    static constexpr const char* TOP_MOST_LAYER = "TOP_MOST";
    static constexpr float LOCKED_ALPHA = 0.4f;
    static constexpr float DEFAULT_FADE_TIME = 0.1f;

    // Shared with the board or the tray.
    RTTilePtr tileData;
    // The picture, a child of the tile object.
    engine::Sprite* mainSprite = nullptr;
    // The shade, a child of the tile object; active only while covered or fading.
    engine::Sprite* overlaySprite = nullptr;
    // The picture's drawing layer from the template, kept when the component starts; -1 before.
    int backupLayerID = -1;

    void Start() override;

    // The shade shows exactly while the tile is covered.
    void UpdateDisplay();
    void BringToTopMost();
    void RestoreLayer();
    void UnlockTile(float duration = DEFAULT_FADE_TIME);
    void LockTile();
    // Shrinks the tile away over the duration and then destroys its object.
    void DestroyOnMatch(float duration);
    // Shows picture number textureKey. A missing one (a null slot, or a key beyond the set)
    // leaves the face bare so the level stays playable; answers false then, for the caller's
    // one log line.
    bool SetPicture(const TileSprites& sprites);

    // A tap on a covered tile: a short wobble that says "not this one" without moving it.
    void Shake();

    // Within one drawing layer, tiles lower on the board draw over the thick bottom edge of
    // the tiles above them.
    void ApplyRowOrder();

  private:
    engine::Routine AsyncDestroyOnMatch(float duration);
    engine::Routine AsyncShake();
    bool shaking_ = false;
    void FadeOverlay(float alpha, float duration, bool deactivateAtEnd);
};
