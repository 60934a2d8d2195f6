#pragma once

#include "engine/Math.h"
#include "engine/ui/Place.h"

// Where the game scene puts things, each number once: the board's room between the time bar
// and the tray (in world units), and the dialogs' cards and the rows they share (in
// reference-canvas units).
namespace GameLayout {

using engine::Anchor;
using engine::Place;
using engine::Vector2;

// ---- The board (world units) ----
// Half the height the camera shows of a board that fits: the boards were drawn for it.
inline constexpr float CAMERA_HALF_HEIGHT = 12.8f;
// The board's middle sits this far above the touch zone's, and the tray's row this far above
// its marker: half a tile, so the tiles' shadows and the tray's frame stay inside.
inline constexpr float BOARD_RAISE = 0.92f;
// What the board keeps free under the time bar, and above the tray.
inline constexpr float TIME_BAR_GAP = 0.2f;
inline constexpr float TRAY_CLEARANCE = 0.88f;

// ---- The top bar, the time bar and the coin pill (canvas units) ----
inline constexpr Place TOP_BAR{.anchor = Anchor::Top, .offset = {0, -110}, .size = {1080, 200}};
inline constexpr Vector2 COIN_PILL{300, 96};
// The coin pill's place on the top bar, and the copy the more-boosters dialog shows above its
// backdrop at the same spot.
inline constexpr Vector2 COIN_PILL_AT{210, 0};
inline constexpr Place SHOP_COIN{.anchor = Anchor::TopLeft, .offset = {210, -110}, .size = COIN_PILL};
inline constexpr Vector2 TIME_BAR{800, 56};
// The star chest's bar in the level-completed dialog: drawn 700 wide but measured in the time
// bar's 800 units; its fill is 52 units empty and 796 full.
inline constexpr float STAR_BAR_UNITS = 800;
inline constexpr float STAR_BAR_DRAWN = 700;
inline constexpr float STAR_FILL_EMPTY = 52;
inline constexpr float STAR_FILL_FULL = 796;
inline constexpr float StarFill(float share) {
    return STAR_FILL_EMPTY + share * (STAR_FILL_FULL - STAR_FILL_EMPTY);
}

// ---- The dialogs (canvas units) ----
// A round button is a little taller than wide: its picture has a shadow under the disc.
inline constexpr float ROUND_ASPECT = 1.06f;
constexpr Place Round(Anchor anchor, Vector2 offset, float width) {
    return Place{.anchor = anchor, .offset = offset, .size = {width, width * ROUND_ASPECT}};
}
constexpr Place At(Anchor anchor, Vector2 offset, Vector2 size) {
    return Place{.anchor = anchor, .offset = offset, .size = size};
}
// The close button in a dialog's corner.
inline constexpr Place CLOSE_BUTTON = Round(Anchor::TopRight, {-20, -20}, 110);
// The big buttons the dialogs stack (pause's rows, revive's two ways).
inline constexpr Vector2 WIDE_BUTTON{560, 150};
// The buttons of the more-boosters dialog and of the level-completed dialog's row.
inline constexpr Vector2 OFFER_BUTTON{520, 150};
// The house's advertisement under a dialog.
inline constexpr Place NATIVE_AD = At(Anchor::Bottom, {0, -150}, {860, 220});

inline constexpr Vector2 PAUSE_CARD{820, 1080};
inline constexpr float PAUSE_FIRST_ROW_Y = -370;
inline constexpr float PAUSE_ROW_PITCH = 175;
inline constexpr Place PAUSE_HOW_TO_PLAY = Round(Anchor::TopLeft, {90, -90}, 120);

inline constexpr Vector2 REVIVE_CARD{860, 1040};

inline constexpr Vector2 MORE_BOOSTERS_CARD{860, 1000};

inline constexpr Vector2 LEVEL_COMPLETED_CARD{860, 1180};
// The chest in the middle of the card, its glow and its sparkles.
inline constexpr Vector2 COMPLETED_CHEST_AT{0, -40};

inline constexpr Vector2 BONUS_CHESTS_CARD{940, 1300};
inline constexpr Vector2 STAR_CHEST_CARD{900, 1180};
inline constexpr Vector2 SHOP_CARD{940, 1560};
// The shop's and the star chest's close button sits a little further in.
inline constexpr Place CLOSE_BUTTON_INSET = Round(Anchor::TopRight, {-30, -10}, 110);

inline constexpr Vector2 THEMES_CARD{940, 1400};
inline constexpr Vector2 TUTORIAL_CARD{940, 1300};

}  // namespace GameLayout
