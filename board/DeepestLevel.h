#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A shipped level file and what makes it heavy to play and draw.
struct ShippedLevelSize {
    int32_t world = 0;
    int32_t level = 0;
    int32_t tiles = 0;
    int32_t layers = 0;
};

// "The deepest level", wherever a figure is taken on it (the benchmarks, tools/perf/measure.sh
// through `tessera-lab deepest`): the shipped level with the most tiles, where a frame draws and
// the rules walk the most; of those, the one with the most layers; of those, the first in play
// order. dataDir holds world_N/M.json; nothing there is nullopt.
std::optional<ShippedLevelSize> FindDeepestLevel(const std::string& dataDir);
