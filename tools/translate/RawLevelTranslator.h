#pragma once

#include <string>
#include <vector>

#include "board/TileMap.h"
#include "tools/translate/RawMapDataList.h"

// The two passes of the raw level translation, on files. The designer scene and the lab drive
// them; both report a RawTranslateError as one line.
class RawLevelTranslator {
  public:
    struct Written {
        int32_t level = 0;
        std::string path;
        TileMap map;
    };

    // Raw text file to intermediate JSON file; the output is only replaced when the whole raw
    // file reads cleanly. Returns the levels read.
    static RawMapDataList TranslateRawFile(const std::string& rawPath, const std::string& jsonPath);

    // Intermediate JSON file to one level-map file per level, "<level>.json" in outFolder, as
    // 7-bit ASCII. Stops at the first level that cannot be built; files of earlier levels stay.
    static std::vector<Written> WriteTileMaps(const std::string& jsonPath, const std::string& outFolder);

    // The file name of a level's map.
    static std::string MapFileName(int32_t level);

    static std::string ReadFile(const std::string& path);                     // throws RawTranslateError
    static void WriteFile(const std::string& path, const std::string& text);  // throws RawTranslateError
};
