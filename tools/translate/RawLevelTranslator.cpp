/*
 * Turns raw level text into an intermediate JSON file, then that file into one map file per level.
 * TranslateRawFile must run first for a new raw text, since WriteTileMaps takes its levels from
 * the JSON file and not from memory. Failures travel up as RawTranslateError.
 */
#include "tools/translate/RawLevelTranslator.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/AtomicFile.h"
#include "tools/translate/RawTranslateError.h"

std::string RawLevelTranslator::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RawTranslateError(path + ": cannot open file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RawLevelTranslator::WriteFile(const std::string& path, const std::string& text) {
    // Whole or not at all: a translation stopped half-way never leaves a cut level map behind.
    std::string problem;
    if (!AtomicFile::Write(path, text, &problem)) throw RawTranslateError(problem);
}

std::string RawLevelTranslator::MapFileName(int32_t level) { return std::to_string(level) + ".json"; }

RawMapDataList RawLevelTranslator::TranslateRawFile(const std::string& rawPath, const std::string& jsonPath) {
    std::string text = ReadFile(rawPath);
    RawMapDataList list;
    try {
        // Parsing finishes before WriteFile is called, so a raw text with an error leaves an
        // earlier JSON file untouched.
        list = RawMapDataList::ParseRawText(text);
    } catch (const RawTranslateError& e) {
        throw RawTranslateError(rawPath + " " + e.what());
    }
    WriteFile(jsonPath, list.ToJsonText());
    return list;
}

std::vector<RawLevelTranslator::Written> RawLevelTranslator::WriteTileMaps(const std::string& jsonPath,
                                                                           const std::string& outFolder) {
    std::string problem;
    std::optional<RawMapDataList> read = RawMapDataList::FromJsonText(ReadFile(jsonPath), &problem);
    if (!read) throw RawTranslateError(jsonPath + ": " + problem);
    RawMapDataList list = std::move(*read);
    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    // The folder test decides, not ec: a folder that already exists is fine, while one that could
    // not be made fails here before a map is built.
    if (!std::filesystem::is_directory(outFolder))
        throw RawTranslateError(outFolder + ": cannot create folder");

    std::vector<Written> written;
    for (const RawMap& raw : list.dataList) {
        TileMap map;
        try {
            map = raw.GenerateTileMap();
        } catch (const RawTranslateError& e) {
            throw RawTranslateError(jsonPath + ": " + e.what());
        }
        std::string path = (std::filesystem::path(outFolder) / MapFileName(raw.level)).string();
        // Level maps are pure ASCII: numbers, the map's keys and true/false.
        WriteFile(path, map.ToJsonText());
        // map is moved away here, so its text has to be written first. The entry is added only
        // after a successful write.
        written.push_back(Written{raw.level, path, std::move(map)});
    }
    return written;
}
