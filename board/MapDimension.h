#pragma once

#include <cmath>

struct Vector2I;

// Grid geometry and tile move timings. Everything on a board is measured on one fixed
// 28 x 28 grid of half-tile cells, so these never change while the game runs.
class MapDimension {
  public:
    static constexpr int GridSize = 28;
    static constexpr float CellSize = 0.64f;
    static constexpr float DoubleCellSize = 1.28f;
    static constexpr float TwoTilesSize = 2.56f;
    static constexpr float ThreeTilesSize = 3.84f;
    // Slightly short of five tiles (6.40): the first move-time threshold was tuned by eye.
    static constexpr float FiveTilesSize = 6.25f;
    static constexpr float SevenTilesSize = 8.96f;
    static constexpr float HalfSize = 8.96f;
    static constexpr float MapBaggedWidth = 8.96f;

    static constexpr float DEFAULT_TIME_MOVE = 0.25f;
    static constexpr float DEFAULT_TIME_MOVE_MEDIUM = 0.22f;
    static constexpr float DEFAULT_TIME_MOVE_NEAR = 0.18f;
    static constexpr float DEFAULT_TIME_MOVE_ONE_TILE = 0.05f;

    static constexpr int GetCellIndex(int row, int column) { return column + row * GridSize; }
    // x is the column, y the row; defined beside Vector2I, which every caller has at hand.
    static constexpr int GetCellIndex(Vector2I v);

    // Far tiles fly a little longer so that every flight reads as the same speed.
    static float GetTimeMoveTile(float distance) {
        float d = std::fabs(distance);
        if (d < FiveTilesSize) return DEFAULT_TIME_MOVE_NEAR;
        if (d < SevenTilesSize) return DEFAULT_TIME_MOVE_MEDIUM;
        return DEFAULT_TIME_MOVE;
    }
};
