#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/CellLayer.h"

// A whole stored level: its layers, bottom first, and the bounds of the cells they cover.
struct TileMap {
    std::vector<CellLayer> layers;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = -1;
    // Largest row, i.e. the lowest on screen.
    int32_t top = -1;
    int32_t right = -1;
    // Smallest row, i.e. the highest on screen.
    int32_t bottom = -1;
    int32_t totalArt = 0;
    int32_t totalTile = 0;

    // Widens the bounds to the layer's cells and appends it; layerIndex and totalTile are the
    // caller's business.
    void AppendLayer(CellLayer layer);

    // Moves every layer so that left and bottom become 0.
    void Normalize();

    // Readable descriptions of every broken invariant of a playable map; empty when playable.
    // pictureCount, when given, is the size of the smallest tile set the map may be dealt from.
    std::vector<std::string> Validate(int32_t pictureCount = 0) const;

    JsonRecord::Json ToJson() const;
    std::string ToJsonText() const;  // compact ASCII

    // Reads a level map as it stands: malformed JSON, a value of the wrong type or a missing
    // "layers" list is refused with the problem in *error. Nothing else is checked, so an
    // editor can open a half-built map.
    static std::optional<TileMap> FromJson(const JsonRecord::Json& j, std::string* error);
    static std::optional<TileMap> FromJsonText(std::string_view text, std::string* error);

    // As FromJsonText, and the map must also be playable (Validate). Errors read
    // "NAME: problem", NAME being the file or resource the text came from.
    static std::optional<TileMap> LoadPlayable(std::string_view text, std::string_view name,
                                               std::string* error);
    static std::optional<TileMap> LoadFile(const std::string& path, std::string* error);
};

TESSERA_JSON_RECORD(TileMap, layers, width, height, left, top, right, bottom, totalArt, totalTile)
