// Lab command for the designers' raw level text: both passes of the translation, raw text to
// the intermediate JSON and on to one level-map file per level.
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/lab/LabCommand.h"
#include "tools/translate/RawLevelTranslator.h"
#include "tools/translate/RawTranslateError.h"

namespace {

int Translate(const std::vector<std::string>& args) {
    std::string raw, json, out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json" || a == "--out") {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a path");
            (a == "--json" ? json : out) = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            throw UsageError("unknown option " + a);
        } else if (raw.empty()) {
            raw = a;
        } else {
            throw UsageError("expected one raw level file, got another: " + a);
        }
    }
    if (raw.empty() || json.empty() || out.empty())
        throw UsageError("usage: translate RAW.txt --json INTERMEDIATE.json --out DIR");

    std::vector<RawLevelTranslator::Written> written;
    try {
        RawLevelTranslator::TranslateRawFile(raw, json);
        written = RawLevelTranslator::WriteTileMaps(json, out);
    } catch (const RawTranslateError& e) {
        throw UsageError(e.what());
    }

    // The maps are written whatever their content, as the designers asked for them; the
    // summary says which of them the game could not play.
    bool allPlayable = true;
    auto levels = nlohmann::ordered_json::array();
    for (const auto& w : written) {
        std::vector<std::string> problems = w.map.Validate();
        allPlayable = allPlayable && problems.empty();
        nlohmann::ordered_json level;
        level["level"] = w.level;
        level["file"] = w.path;
        level["layers"] = w.map.layers.size();
        level["totalTile"] = w.map.totalTile;
        level["totalArt"] = w.map.totalArt;
        level["width"] = w.map.width;
        level["height"] = w.map.height;
        level["playable"] = problems.empty();
        if (!problems.empty()) level["problems"] = problems;
        levels.push_back(std::move(level));
    }
    nlohmann::ordered_json summary;
    summary["raw"] = raw;
    summary["json"] = json;
    summary["out"] = out;
    summary["levels"] = std::move(levels);
    summary["playable"] = allPlayable;
    std::cout << summary.dump() << "\n";
    return allPlayable ? 0 : 1;
}

LabRegistrar translateCommand(
    {"translate", "translate RAW.txt --json INTERMEDIATE.json --out DIR  raw level text to level maps",
     Translate});

}  // namespace
