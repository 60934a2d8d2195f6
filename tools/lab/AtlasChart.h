#pragma once

#include <string>
#include <vector>

// What the difficulty atlas found for one level over its deals.
struct AtlasRow {
    int world = 0;
    int level = 0;
    int tiles = 0;
    int layers = 0;
    int pictures = 0;
    int deals = 0;
    int solverWon = 0;
    // Deals the solver gave up on at its position limit: neither won nor proved lost.
    int solverUndecided = 0;
    int greedyWon = 0;
    int randomWon = 0;

    double Rate(int won) const { return deals > 0 ? static_cast<double>(won) / deals : 0.0; }
};

// A chart of the rows as an SVG picture: win rates of the three players over the levels on
// top, tiles, layers and pictures below, the level numbers on the axis. Rows spanning several
// worlds are numbered through the game and banded by world.
std::string AtlasChartSvg(const std::string& title, const std::vector<AtlasRow>& rows);
