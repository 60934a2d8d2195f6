/*
 * Turns the ad resource's text into records in two steps: placeholders are replaced in the raw
 * text first, and only then is the result parsed as JSON. A value therefore lands in the JSON
 * unescaped, so a build setting must not hold a quote or backslash. The values themselves are
 * fixed at compile time through macros.
 */
#include "content/AdConfigs.h"

#include <map>

#include "engine/Log.h"

namespace {

const std::map<std::string, std::string>& Settings() {
    static const std::map<std::string, std::string> values{
        {"AD_PROVIDER_NET1", TESSERA_AD_PROVIDER_NET1},
        {"AD_PROVIDER_NET2", TESSERA_AD_PROVIDER_NET2},
        {"AD_PROVIDER_NET3", TESSERA_AD_PROVIDER_NET3},
        {"AD_NET1_REWARDED_ID", TESSERA_AD_NET1_REWARDED_ID},
        {"AD_NET2_REWARDED_ID", TESSERA_AD_NET2_REWARDED_ID},
        {"AD_NET3_REWARDED_ID", TESSERA_AD_NET3_REWARDED_ID},
        {"AD_NET1_NATIVE_ID", TESSERA_AD_NET1_NATIVE_ID},
    };
    return values;
}

}  // namespace

std::optional<std::string> AdConfigs::BuildSetting(const std::string& name) {
    auto it = Settings().find(name);
    if (it == Settings().end()) return std::nullopt;
    return it->second;
}

std::string AdConfigs::ExpandBuildSettings(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // With "a${X}b", open is 1 and close is 4: "a" is copied, X is looked up and pos moves to 5.
    // Inserted values go straight to out and are not scanned again.
    while (pos < text.size()) {
        size_t open = text.find("${", pos);
        if (open == std::string::npos) break;
        size_t close = text.find('}', open + 2);
        if (close == std::string::npos) break;
        out.append(text, pos, open - pos);
        std::string name = text.substr(open + 2, close - open - 2);
        if (auto value = BuildSetting(name)) {
            out += *value;
        } else {
            engine::Log::Write("AD CONFIG: no build setting named " + name);
            out.append(text, open, close + 1 - open);
        }
        pos = close + 1;
    }
    // Copies the rest as it stands, including a "${" that has no closing brace.
    out.append(text, pos, std::string::npos);
    return out;
}

std::optional<AdConfigs> AdConfigs::FromResourceText(const std::string& text, std::string* error) {
    std::string problem;
    std::optional<AdConfigs> configs =
        JsonRecord::FromJsonText<AdConfigs>(ExpandBuildSettings(text), &problem);
    if (!configs && error) *error = "adconfig: " + problem;
    return configs;
}
