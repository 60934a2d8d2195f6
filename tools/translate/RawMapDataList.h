#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/translate/RawMap.h"

// Every level of a raw level file, in file order: the intermediate file between the passes.
struct RawMapDataList {
    std::vector<RawMap> dataList;

    // First pass: reads the designers' text. Throws RawTranslateError "line N: problem: TEXT"
    // for the first bad line, so nothing half-read is ever written.
    static RawMapDataList ParseRawText(const std::string& text);

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;                                   // compact
    static RawMapDataList FromJson(const nlohmann::ordered_json& j);  // throws RawTranslateError
    static RawMapDataList FromJsonText(const std::string& text);      // throws RawTranslateError
};
