/*
 * Reads hand-written level text line by line into RawMap records, and converts the resulting list
 * to and from JSON. The line loop rejects what a single line can prove wrong; a second loop over
 * the collected levels checks sizes and value counts. Source positions are kept in a list parallel
 * to the levels, so that later loop can still quote the line at fault. Errors in the text leave by
 * exception, and the partly built list is dropped with it.
 */
#include "tools/translate/RawMapDataList.h"

#include <charconv>
#include <map>
#include <sstream>

#include "tools/translate/RawTranslateError.h"
#include "tools/translate/RawTranslateLayer.h"

namespace {

// Also removes the carriage return that std::getline leaves on files with Windows line ends. Text
// of nothing but whitespace gives an empty string.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n\v\f");
    return s.substr(b, e - b + 1);
}

// A string shorter than the prefix simply compares unequal, so callers need no length check.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Where a level's parts came from, to point the designer at the right line.
struct LevelLines {
    int levelLine = 0;
    // Both vectors grow together with the level's layerData, so index k means the same layer in
    // all three.
    std::vector<int> layerLines;
    std::vector<std::string> layerTexts;
};

[[noreturn]] void Fail(int line, const std::string& problem, const std::string& text) {
    throw RawTranslateError("line " + std::to_string(line) + ": " + problem + ": " + text);
}

// Without the exact "key:" start the whole line is parsed as the number and fails: "width: 12"
// gives 12, while "width 12" is reported.
int32_t SettingValue(int line, const std::string& text, const std::string& key) {
    std::string rest = StartsWith(text, key + ":") ? Trim(text.substr(key.size() + 1)) : text;
    const char* first = rest.data();
    const char* last = rest.data() + rest.size();
    // std::from_chars accepts a minus sign but not a plus.
    if (first != last && *first == '+') ++first;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // The number must fill the rest of the line, so "12px" fails, as does a value too large for
    // int32_t.
    if (ec != std::errc() || end != last || first == last) Fail(line, key + " is not a number", text);
    return value;
}

}  // namespace

RawMapDataList RawMapDataList::ParseRawText(const std::string& text) {
    RawMapDataList list;
    std::vector<LevelLines> lines;
    std::map<int32_t, int> firstLineOfLevel;
    // Points into list.dataList, whose growth may move the elements, so it must be set again after
    // each emplace_back.
    RawMap* current = nullptr;
    bool inLayerData = false;

    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Trim does not remove a UTF-8 byte order mark, and with it in place the first line would
        // match no keyword.
        if (number == 1 && StartsWith(raw, "\xEF\xBB\xBF")) raw = raw.substr(3);
        std::string line = Trim(raw);
        auto requireLevel = [&]() {
            if (!current) Fail(number, "setting outside a level (a \"level:\" line must come first)", line);
        };
        // The prefix only picks the branch; SettingValue then insists on the colon. Lines that
        // match no branch are skipped.
        if (StartsWith(line, "level")) {
            int32_t level = SettingValue(number, line, "level");
            auto [it, fresh] = firstLineOfLevel.emplace(level, number);
            // Two levels with one number would write one file over the other.
            if (!fresh)
                Fail(number,
                     "level " + std::to_string(level) + " already begins at line " +
                         std::to_string(it->second),
                     line);
            list.dataList.emplace_back();
            current = &list.dataList.back();
            current->level = level;
            // Added in step with dataList: the check after the loop pairs the two by index.
            lines.push_back(LevelLines{number, {}, {}});
            inLayerData = false;
        } else if (StartsWith(line, "width")) {
            requireLevel();
            current->width = SettingValue(number, line, "width");
            if (current->width < 1) Fail(number, "width must be at least 1", line);
        } else if (StartsWith(line, "height")) {
            requireLevel();
            current->height = SettingValue(number, line, "height");
            if (current->height < 1) Fail(number, "height must be at least 1", line);
        } else if (StartsWith(line, "numberOfType")) {
            requireLevel();
            current->numberOfType = SettingValue(number, line, "numberOfType");
        } else if (StartsWith(line, "layerData")) {
            requireLevel();
            inLayerData = true;
        } else if (StartsWith(line, "\"") && inLayerData) {
            std::string data;
            // Quotes are dropped wherever they stand, so a row written as "1,2", with its
            // separator becomes 1,2, and the final comma adds no value.
            for (char ch : line)
                if (ch != '"') data += ch;
            data = Trim(data);
            std::string bad;
            // Checked here, while the line number is at hand; the later count can then rely on
            // every item being an integer.
            if (RawTranslateLayer::CountValues(data, &bad) < 0)
                Fail(number, "\"" + bad + "\" is not an integer", line);
            current->layerData.push_back(data);
            lines.back().layerLines.push_back(number);
            lines.back().layerTexts.push_back(line);
        } else if (inLayerData && (StartsWith(line, "]") || StartsWith(line, "}"))) {
            inLayerData = false;
            current = nullptr;
        }
    }

    // The grid size may follow the layers in a hand-written file, so the counts are checked
    // once every setting is known.
    for (size_t i = 0; i < list.dataList.size(); ++i) {
        const RawMap& map = list.dataList[i];
        const LevelLines& where = lines[i];
        std::string header = "level: " + std::to_string(map.level);
        if (map.width < 1)
            Fail(where.levelLine, "level " + std::to_string(map.level) + " has no width", header);
        if (map.height < 1)
            Fail(where.levelLine, "level " + std::to_string(map.level) + " has no height", header);
        // Widened before multiplying, since 50000 x 50000 = 2500000000 does not fit in int32_t.
        const int64_t expected = static_cast<int64_t>(map.width) * map.height;
        for (size_t k = 0; k < map.layerData.size(); ++k) {
            int32_t count = RawTranslateLayer::CountValues(map.layerData[k], nullptr);
            // A 6 x 4 level needs exactly 24 values in each layer. The layer number in the message
            // counts from 0.
            if (count != expected)
                Fail(where.layerLines[k],
                     "layer " + std::to_string(k) + " of level " + std::to_string(map.level) + " has " +
                         std::to_string(count) + " values, expected " + std::to_string(map.width) + " x " +
                         std::to_string(map.height) + " = " + std::to_string(expected),
                     where.layerTexts[k]);
        }
    }
    return list;
}

JsonRecord::Json RawMapDataList::ToJson() const { return JsonRecord::ToJson(*this); }

std::string RawMapDataList::ToJsonText() const { return JsonRecord::ToJsonText(*this); }

// Only decodes: the duplicate, size and count checks belong to ParseRawText.
std::optional<RawMapDataList> RawMapDataList::FromJsonText(std::string_view text, std::string* error) {
    return JsonRecord::FromJsonText<RawMapDataList>(text, error);
}
