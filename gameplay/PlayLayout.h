#pragma once

#include <array>

#include "engine/Math.h"

// Where the game scene's pieces go for one window: the board and the tray at one scale, so a
// tile is the size of a tray slot, and the heads-up pieces around them. No scene needed: the
// tests ask it about any window and any board.
//
// Positions are in canvas units from the canvas' middle, y up; the scale is in board units,
// and worldPerUnit turns canvas units into world units.
struct PlayLayout {
    struct Input {
        // The canvas (at least 1080 x 1920 units) and what one of its units is in the world.
        engine::Vector2 canvas{1080, 1920};
        float worldPerUnit = 25.6f / 1920;
        // The board's cells at scale 1, in board units (RTTileMap::GetRect's width and height).
        engine::Vector2 board{0, 0};
    };

    float worldPerUnit = 25.6f / 1920;
    bool wide = false;
    // The heads-up pieces' scale: 1 on a phone's column, larger on a wide window.
    float hud = 1;
    // The board's and the tray's scale.
    float tileScale = 1;
    // The board's tiles with their faces, and the tray's wooden bar.
    engine::Rect boardBox;
    engine::Rect trayBox;
    // Where the tray object goes (its bar is drawn a little below it).
    engine::Vector2 trayAt;
    engine::Vector2 topBarAt;
    engine::Vector2 timeBarAt;
    engine::Vector2 starChestAt;
    // Undo, hint, shuffle; and the developer aids that go with each.
    std::array<engine::Vector2, 3> boosters{};
    std::array<engine::Vector2, 3> aids{};

    // A tile's (and a tray slot's) size in canvas units.
    float TileSize() const;

    static PlayLayout For(const Input& input);
};
