// Level maps: the shipped JSON maps and those a designer saves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto map = TileMap::FromJsonText(text, &error)) {
        map->Validate();
        map->ToJsonText();
    }
    TileMap::LoadPlayable(text, "fuzz.json", &error);
    return 0;
}
