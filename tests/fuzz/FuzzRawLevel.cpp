// Raw level text as the level translator reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/translate/RawMapDataList.h"
#include "tools/translate/RawTranslateError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        RawMapDataList::ParseRawText(text);
    } catch (const RawTranslateError&) {
        // Bad text is refused with the line it is on.
    }
    std::string error;
    RawMapDataList::FromJsonText(text, &error);
    return 0;
}
