/*
 * Walks the world folders from 1 upward, loads each numbered level map and keeps the heaviest by
 * tiles and layers, with nullopt when none loads.
 */
#include "board/DeepestLevel.h"

#include <filesystem>
#include <tuple>

#include "board/TileMap.h"

std::optional<ShippedLevelSize> FindDeepestLevel(const std::string& dataDir) {
    const std::filesystem::path root(dataDir);
    std::optional<ShippedLevelSize> best;
    // World and level are negated so that a lower number compares as greater: at equal tiles and
    // layers, (-1, -5) beats (-2, -1).
    auto heavier = [](const ShippedLevelSize& a, const ShippedLevelSize& b) {
        // More tiles, then more layers; on a tie the earlier level (lower world, then level) wins.
        return std::tuple(a.tiles, a.layers, -a.world, -a.level) >
               std::tuple(b.tiles, b.layers, -b.world, -b.level);
    };
    for (int32_t world = 1; std::filesystem::is_directory(root / ("world_" + std::to_string(world)));
         ++world) {
        for (int32_t level = 1;; ++level) {
            const auto path = root / ("world_" + std::to_string(world)) / (std::to_string(level) + ".json");
            if (!std::filesystem::exists(path)) break;
            std::string error;
            const auto map = TileMap::LoadFile(path.string(), &error);
            // A map that fails to load is passed over, whereas a missing number ends its world.
            if (!map) continue;
            const ShippedLevelSize size{world, level, map->totalTile,
                                        static_cast<int32_t>(map->layers.size())};
            if (!best || heavier(size, *best)) best = size;
        }
    }
    return best;
}
