// A saved level in progress (the record of the board, tray and counters).
#include <cstddef>
#include <cstdint>
#include <string>

#include "progress/GameOnProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    GameOnProgress::FromJsonText(text, &error);
    return 0;
}
