#pragma once

#include <string>
#include <vector>

#include "content/JsonRecord.h"

// A theme's tile pictures by resource name; a name's position is the board's textureKey.
struct TileSetDataList {
    std::vector<std::string> tiles;

    std::string ToJson() const { return JsonRecord::Write(*this); }
    static TileSetDataList FromJson(const std::string& text) {
        return JsonRecord::Read<TileSetDataList>(text);
    }
};

TESSERA_JSON_RECORD(TileSetDataList, tiles)
