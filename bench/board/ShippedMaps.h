/*
 * Reads level maps straight from the source tree's resources folder, so the benchmarks measure the
 * real levels without starting the engine. One function gathers all the maps that load, the other
 * picks a single one through FindDeepestLevel. Neither reports a failed load: the error text is
 * dropped, and the caller sees a shorter list or an empty map.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/DeepestLevel.h"
#include "board/TileMap.h"

// Every shipped level map, in file-name order (world by world).
inline std::vector<TileMap> ShippedMaps() {
    const std::filesystem::path root = std::filesystem::path(TESSERA_SOURCE_DIR) / "resources/data";
    std::vector<std::filesystem::path> files;
    for (const auto& world : std::filesystem::directory_iterator(root)) {
        if (!world.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(world.path())) {
            if (file.path().stem() != "levels" && file.path().extension() == ".json")
                files.push_back(file.path());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps runs comparable. Paths compare as
    // text: 10.json comes before 2.json.
    std::sort(files.begin(), files.end());
    std::vector<TileMap> maps;
    for (const auto& f : files) {
        std::string error;
        if (auto map = TileMap::LoadFile(f.string(), &error)) maps.push_back(std::move(*map));
    }
    return maps;
}

// The deepest level's map (board/DeepestLevel.h), the one every speed figure is taken on.
inline TileMap DeepestShippedMap() {
    const std::string root = std::string(TESSERA_SOURCE_DIR) + "/resources/data";
    const auto deepest = FindDeepestLevel(root);
    std::string error;
    auto map = deepest ? TileMap::LoadFile(root + "/world_" + std::to_string(deepest->world) + "/" +
                                               std::to_string(deepest->level) + ".json",
                                           &error)
                       : std::nullopt;
    // An empty map stands for both no level found and a failed load.
    return map ? std::move(*map) : TileMap{};
}
