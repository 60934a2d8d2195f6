#pragma once

#include <string>

#include "board/RTTileData.h"
#include "board_view/TileSprites.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class Sprite;
}

// One tile on screen, bound to its runtime tile: its picture, the dark shade while it is
// covered, the top-most drawing layer on its way to and in the tray, and the shrink when a
// three clears.
class RTTileDataSource : public engine::Component {
  public:
    static constexpr const char* TOP_MOST_LAYER = "TOP_MOST";
    // The covered shade's strength in the soft look; the high-contrast one is in ContrastChoice.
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
    // The pop of a cleared three, over the duration, then the tile object is destroyed: the tile
    // swells to POP_SCALE with its gold rim lit in the first POP_SWELL share of the time and
    // shrinks to nothing in the rest. Under reduced motion it fades where it is instead.
    void DestroyOnMatch(float duration);
    static constexpr float POP_SCALE = 1.2f;
    static constexpr float POP_SWELL = 0.4f;
    // Shows picture number textureKey. A missing one (a null slot, or a key beyond the set)
    // leaves the face bare so the level stays playable; answers false then, for the caller's
    // one log line.
    bool SetPicture(const TileSprites& sprites);

    // A tap on a covered tile: a short wobble that says "not this one" without moving it.
    void Shake();

    // Within one drawing layer, tiles lower on the board draw over the thick bottom edge of
    // the tiles above them.
    void ApplyRowOrder();

    // The pointer's lift: how far the tile rises under a hovering mouse, and how long the rise
    // (or the settling back) takes from rest.
    static constexpr float LIFT_HEIGHT = 0.12f;
    static constexpr float LIFT_SECONDS = 0.12f;
    // Rises (or settles back) smoothly from wherever it is; the tile draws above the board
    // while it is off its rest.
    void Lift(bool up);
    float LiftOffset() const { return lift_; }
    // The keyboard focus: a gold glow round the face, the tile drawn above the board.
    void SetFocused(bool focused);
    bool IsFocused() const { return focused_; }

  private:
    void ApplyLift(float lift);
    // Above the board while lifted or focused, back in its layer once neither.
    void UpdateRaised(bool moving);
    engine::Routine AsyncDestroyOnMatch(float duration);
    // The gold rim the pop lights, over the tile's face; starts clear.
    engine::Sprite* AddPopGlow();
    engine::Routine AsyncShake();
    bool shaking_ = false;
    float lift_ = 0;
    engine::Tween liftTween_;
    bool focused_ = false;
    // In the top-most layer for the lift or the focus (not for a flight).
    bool raised_ = false;
    engine::Sprite* focusGlow_ = nullptr;
    void FadeOverlay(float alpha, float duration, bool deactivateAtEnd);
};
