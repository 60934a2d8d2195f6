/*
 * Gathers the .json maps one folder below resources/data, sorts their paths and loads them in that
 * order.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
    // A directory iterator promises no order, so the sort keeps runs comparable. Paths compare as
    // text: world_7/14.json comes before world_7/2.json.
    std::sort(files.begin(), files.end());
    std::vector<TileMap> maps;
    for (const auto& f : files) {
        std::string error;
        // A file that fails to load adds no map.
        if (auto map = TileMap::LoadFile(f.string(), &error)) maps.push_back(std::move(*map));
    }
    return maps;
}
