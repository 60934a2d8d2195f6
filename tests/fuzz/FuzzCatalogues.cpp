// The player's record, the statistics and the catalogues: the first byte picks the reader, the rest is its
// text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/AdConfigs.h"
#include "content/ChestRewardDataList.h"
#include "content/GameConfig.h"
#include "content/GameLevelDataList.h"
#include "content/GameStatistics.h"
#include "content/GameThemeDataList.h"
#include "content/GameWorldDataList.h"
#include "content/TileSetDataList.h"

// Hands the text after the selector byte to one of eight parsers and ignores both its result and
// its error. A refused text therefore ends normally, and what a run can show is a crash, a hang or
// an exception that gets out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a selector byte there is nothing to pick, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    // Text starting with '{' (123) gives 123 % 8 = 3, the themes. Renumbering the cases changes
    // what stored inputs reach.
    switch (data[0] % 8) {
        case 0:
            GameConfig::FromJsonText(text, &error);
            break;
        case 1:
            GameWorldDataList::FromJsonText(text, &error);
            break;
        case 2:
            GameLevelDataList::FromJsonText(text, &error);
            break;
        case 3:
            GameThemeDataList::FromJsonText(text, &error);
            break;
        case 4:
            ChestRewardDataList::FromJsonText(text, &error);
            break;
        case 5:
            TileSetDataList::FromJsonText(text, &error);
            break;
        case 6:
            AdConfigs::FromResourceText(std::string(text), &error);
            break;
        // Only remainder 7 gets here.
        default:
            GameStatistics::FromJsonText(text, &error);
            break;
    }
    return 0;
}
