#pragma once

#include "engine/Math.h"
#include "engine/ui/Place.h"
#include "ui_kit/MenuLayout.h"

// Where the game scene puts things, each number once: the board's room between the time bar
// and the tray (in world units), and the dialogs' cards and the rows they share (in
// reference-canvas units).
namespace GameLayout {

using engine::Anchor;
using engine::Place;
using engine::Vector2;

// ---- The board and the tray ----
// Half the height the camera shows, in world units: the boards were drawn for it.
inline constexpr float CAMERA_HALF_HEIGHT = 12.8f;
// The board and the tray share one scale, so a picked tile keeps its size all the way into its
// slot; this is the largest, for the first levels' small boards on a big window.
inline constexpr float MAX_TILE_SCALE = 2.0f;
// The tray's wooden bar in board units (the tray object's own units): seven slots a tile
// apart, and the frame around them; its middle sits a little below the tray object.
inline constexpr Vector2 TRAY_ART{9.5f, 1.62f};
inline constexpr float TRAY_ART_DROP = 0.04f;
// A tile's face reaches past its two cells: a little on each side and at the top, and its
// edge (the tile's thickness) further at the bottom; in board units.
inline constexpr float FACE_SIDE = 0.06f;
inline constexpr float FACE_TOP = 0.06f;
inline constexpr float FACE_BOTTOM = 0.18f;
// Room kept around the board (canvas units): under the time bar, and between the board's
// lowest tile and the tray, so a large level never runs onto the tray.
inline constexpr float BOARD_TOP_GAP = 30;
inline constexpr float BOARD_TRAY_GAP = 60;
// A phone's column: the tray spans this share of the width, and sits this far above the
// canvas' bottom edge, over the row of boosters.
inline constexpr float TRAY_SPAN = 0.94f;
inline constexpr float TRAY_BOTTOM = 330;
inline constexpr float BOOSTER_ROW_Y = 190;
inline constexpr float BOOSTER_PITCH = 300;
inline constexpr float BOOSTER_SIZE = 184;
// The developer aids, under the boosters.
inline constexpr float AID_ROW_Y = 50;
inline constexpr Vector2 AID_BUTTON{180, 70};
// A window WIDE_CANVAS_WIDTH wide or more (the menus' threshold) is laid out for the desktop: the board and
// the tray take the height, the boosters stand in a column on the board's right and the star chest on its
// left, and the top bar's pieces grow by WIDE_HUD_SCALE so a small landscape window is still readable.
using MenuLayout::WIDE_CANVAS_WIDTH;
inline constexpr float WIDE_HUD_SCALE = 1.2f;
inline constexpr float WIDE_TRAY_BOTTOM = 70;
// What each side column keeps of the width, and the gap between the board and a column.
inline constexpr float WIDE_SIDE_COLUMN = 330;
inline constexpr float WIDE_SIDE_GAP = 50;
inline constexpr float WIDE_BOOSTER_PITCH = 250;

// ---- The top bar, the time bar and the coin pill (canvas units) ----
inline constexpr Place TOP_BAR{.anchor = Anchor::Top, .offset = {0, -110}, .size = {1080, 200}};
// The time bar under the top bar, and the star chest's button on its left; both measured from
// the top bar's middle, so the three stay together on a window of any width.
inline constexpr Vector2 TIME_BAR_AT{40, -255};
inline constexpr Vector2 STAR_CHEST_AT{-468, -255};
inline constexpr float STAR_CHEST_SIZE = 110;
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

// Five rows: continue, restart, themes, home, how to play.
inline constexpr Vector2 PAUSE_CARD{820, 1220};
inline constexpr float PAUSE_FIRST_ROW_Y = -370;
inline constexpr float PAUSE_ROW_PITCH = 165;

// A little taller than the other dialogs: the way to "where did it go wrong?" sits between the
// offer and its two big buttons.
inline constexpr Vector2 REVIVE_CARD{860, 1140};

// "Where did it go wrong?": a note over the top bar and the choices over the boosters, the board
// and the tray left in view between them.
inline constexpr Place LOSS_REVIEW_NOTE = At(Anchor::Top, {0, -145}, {1000, 270});
inline constexpr Place LOSS_REVIEW_CHOICES = At(Anchor::Bottom, {0, 180}, {1000, 340});
inline constexpr Vector2 LOSS_REVIEW_BUTTON{380, 130};
inline constexpr Vector2 LOSS_REVIEW_RETRY{700, 150};
// On a wide window the choices stand in a column beside the board, where the boosters are.
inline constexpr float LOSS_REVIEW_COLUMN_WIDTH = 580;
inline constexpr float LOSS_REVIEW_COLUMN_PITCH = 160;
// The revive offer's way into it, above its two big buttons.
inline constexpr Place LOOK_BACK_BUTTON = At(Anchor::Bottom, {0, 420}, {600, 110});

inline constexpr Vector2 MORE_BOOSTERS_CARD{860, 1000};
// Its two offers' centres above the card's bottom edge: the lower one's whole button stays on
// the card, clear of its frame.
inline constexpr float OFFER_BUY_Y = 300;
inline constexpr float OFFER_VIDEO_Y = 130;

inline constexpr Vector2 LEVEL_COMPLETED_CARD{860, 1180};
// The chest in the middle of the card, its glow and its sparkles.
inline constexpr Vector2 COMPLETED_CHEST_AT{0, -40};

inline constexpr Vector2 BONUS_CHESTS_CARD{940, 1300};
inline constexpr Vector2 STAR_CHEST_CARD{900, 1180};
// The coin shop shows four whole rows, and its ribbon stays below the top bar (its coins show
// above the backdrop where the top bar has them).
inline constexpr int SHOP_ROWS_SHOWN = 4;
inline constexpr float SHOP_VIEW_BOTTOM = 46;
inline constexpr float SHOP_VIEW_TOP = 130;
constexpr float ShopView(float rowHeight, float spacing, float padding) {
    return SHOP_ROWS_SHOWN * rowHeight + (SHOP_ROWS_SHOWN - 1) * spacing + 2 * padding;
}
inline constexpr float SHOP_CARD_WIDTH = 940;
// The shop's and the star chest's close button sits a little further in.
inline constexpr Place CLOSE_BUTTON_INSET = Round(Anchor::TopRight, {-30, -10}, 110);

inline constexpr Vector2 THEMES_CARD{940, 1400};
inline constexpr Vector2 TUTORIAL_CARD{940, 1300};

}  // namespace GameLayout
