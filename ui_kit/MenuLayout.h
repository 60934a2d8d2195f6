#pragma once

#include "engine/Math.h"
#include "engine/ui/Place.h"

// Where the main menu's dialogs put things, in reference-canvas units, each number once: the
// cards' sizes, the close button every card has in its corner, and the rows the dialogs share.
namespace MenuLayout {

using engine::Anchor;
using engine::Place;
using engine::Vector2;

// A window at least this wide (canvas units: the reference is 1080) is a desktop's: its canvas
// is short, so the menus' top bar and middle grow by WIDE_MENU_SCALE (the middle a little lower,
// clear of the larger top bar), and the game scene lays itself out beside the board.
inline constexpr float WIDE_CANVAS_WIDTH = 1500;
inline constexpr float WIDE_MENU_SCALE = 1.15f;
inline constexpr float WIDE_MENU_DROP = 40;
// On a window taller than the reference, the menu's upper half (the logo and title) rises and its
// lower half (the buttons) sinks by this share of the extra height each.
inline constexpr float TALL_MENU_SPREAD = 0.3f;
// The level selection's pages grow by this share of the extra height, their rows apart with them.
inline constexpr float TALL_GRID_STRETCH = 0.6f;

// A round button is a little taller than wide: its picture has a shadow under the disc.
inline constexpr float ROUND_ASPECT = 1.06f;
constexpr Place Round(Anchor anchor, Vector2 offset, float width) {
    return Place{.anchor = anchor, .offset = offset, .size = {width, width * ROUND_ASPECT}};
}

// Every card's close button, in its top-right corner.
inline constexpr Place CLOSE_BUTTON = Round(Anchor::TopRight, {-30, -10}, 110);
// The one big button at the foot of a small card (save, try now, rate).
inline constexpr Place FOOT_BUTTON{.anchor = Anchor::Bottom, .offset = {0, 110}, .size = {420, 140}};

inline constexpr Vector2 SETTINGS_CARD{900, 1240};
inline constexpr float SWITCH_ROW_Y = -250;
inline constexpr float SWITCH_CAPTION_Y = -370;
inline constexpr float SWITCH_SIZE = 170;
inline constexpr Vector2 SWITCH_CAPTION_BOX{205, 50};
// The four switches sit 210 apart, centred on the card.
inline constexpr float SWITCH_X[] = {-315, -105, 105, 315};
inline constexpr float FAIR_CAPTION_Y = -440;
inline constexpr Vector2 FAIR_CAPTION_BOX{800, 54};
// The rows of buttons under the switches, from the top of the first one down.
inline constexpr float SETTINGS_FIRST_ROW_TOP = -485;
inline constexpr float SETTINGS_ROW_GAP = 22;
inline constexpr float SETTINGS_FOOT_MARGIN = 70;
inline constexpr Vector2 SETTINGS_WIDE_BUTTON{640, 124};
inline constexpr Vector2 SETTINGS_SMALL_BUTTON{320, 110};
// The link buttons: two columns of half-width buttons under "How to play".
inline constexpr float LINK_COLUMN_X = 170;
inline constexpr Vector2 LINK_BUTTON{320, 120};

inline constexpr Vector2 PROFILE_CARD{900, 1560};
inline constexpr float PROFILE_STOCK_Y = -620;
inline constexpr float PROFILE_STOCK_COUNT_Y = -730;
// Stars, undo, hint and shuffle, 200 apart.
inline constexpr float PROFILE_STOCK_X[] = {-300, -100, 100, 300};
inline constexpr float STATISTICS_LEFT_X = -275;
inline constexpr float STATISTICS_RIGHT_X = 275;
inline constexpr float STATISTICS_ROW_Y[] = {-920, -1080};
inline constexpr Vector2 FIGURE_BOX{270, 74};
inline constexpr float FIGURE_CAPTION_DROP = 66;
inline constexpr Vector2 PROFILE_EDIT_BUTTON{340, 130};
inline constexpr float PROFILE_EDIT_X = 190;

inline constexpr Vector2 EDIT_NAME_CARD{900, 700};
inline constexpr Vector2 NAME_FIELD{720, 130};

inline constexpr Vector2 EDIT_AVATAR_CARD{940, 1120};
inline constexpr int AVATAR_COLUMNS = 4;
inline constexpr float AVATAR_PITCH = 205;
inline constexpr float AVATAR_TOP_Y = -270;

inline constexpr Vector2 BEST_TIMES_CARD{900, 1420};
// The daily deal: the day and its best above a month's calendar of 7 columns and up to 6 weeks.
inline constexpr Vector2 DAILY_DEAL_CARD{900, 1460};
inline constexpr float DAILY_CELL_WIDTH = 118;
inline constexpr float DAILY_CELL_HEIGHT = 112;
inline constexpr float DAILY_GRID_TOP = 560;
inline constexpr float TIME_GRID_TOP = 330;
inline constexpr float TIME_CELL_WIDTH = 190;
inline constexpr float TIME_CELL_HEIGHT = 170;
inline constexpr float TIME_CELL_GAP = 10;
// Below the last row in use.
inline constexpr float TIME_GRID_FOOT = 50;

// The daily chest's card: its hint under the ribbon, three chests drawn larger than their
// picture, the coin counter and the two collect buttons once a chest has opened.
inline constexpr Vector2 DAILY_CHEST_CARD{960, 1000};
inline constexpr Place DAILY_CHEST_HINT{.anchor = Anchor::Top, .offset = {0, -170}, .size = {820, 70}};
inline constexpr float DAILY_CHEST_Y = 100;
inline constexpr float DAILY_CHEST_PITCH = 290;
inline constexpr float DAILY_CHEST_SCALE = 1.35f;
inline constexpr float DAILY_CHEST_COINS_Y = -130;
inline constexpr float DAILY_CHEST_BUTTONS_Y = -320;
inline constexpr Vector2 DAILY_CHEST_BUTTON{380, 140};

inline constexpr Vector2 MORE_GAMES_CARD{860, 680};
inline constexpr Vector2 RATE_US_CARD{880, 760};
inline constexpr Vector2 THEMES_CARD{940, 1400};
}  // namespace MenuLayout
