// The --script files of headless runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Script.h"

// Copies the whole input, NUL bytes included, and parses it as a script, ignoring result and error
// alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::Script::Parse(text, "fuzz.txt", &error);
    return 0;
}
