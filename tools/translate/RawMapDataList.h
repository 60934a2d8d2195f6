#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "tools/translate/RawMap.h"

// Every level of a raw level file, in file order: the intermediate file between the passes.
struct RawMapDataList {
    std::vector<RawMap> dataList;

    // First pass: reads the designers' text. Throws RawTranslateError "line N: problem: TEXT"
    // for the first bad line, so nothing half-read is ever written.
    static RawMapDataList ParseRawText(const std::string& text);

    JsonRecord::Json ToJson() const;
    std::string ToJsonText() const;  // compact ASCII
    static std::optional<RawMapDataList> FromJsonText(std::string_view text, std::string* error);
};

TESSERA_JSON_RECORD(RawMapDataList, dataList)
