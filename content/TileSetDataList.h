#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"

// A theme's tile pictures by resource name; a name's position is the board's textureKey.
struct TileSetDataList {
    std::vector<std::string> tiles;

    JsonRecord::Json ToJson() const { return JsonRecord::ToJson(*this); }
    std::string ToJsonText() const { return JsonRecord::ToJsonText(*this); }
    static std::optional<TileSetDataList> FromJsonText(std::string_view text, std::string* error) {
        return JsonRecord::FromJsonText<TileSetDataList>(text, error);
    }
};

TESSERA_JSON_RECORD(TileSetDataList, tiles)
