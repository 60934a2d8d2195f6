// "postmortem" reads back the last lost game of a data folder; "daily" names a day's deal.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Constant.h"
#include "content/LocalArchive.h"
#include "content/RequestUrl.h"
#include "core/Json.h"
#include "engine/DateTime.h"
#include "progress/DailyDeal.h"
#include "progress/LossTrail.h"
#include "progress/PostMortem.h"
#include "tools/lab/LabCommand.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

Json PickJson(const std::pair<int32_t, int32_t>& pick) { return Json::array({pick.first, pick.second}); }

// Loads the kept loss, runs the solver over it and turns the verdict into an exit status: 0 with
// JSON on stdout, 1 or 3 with a sentence on stdout, and a UsageError for a missing or unusable
// trail.
int RunPostMortem(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw UsageError("expected 1 argument (DATA_DIR), got " + std::to_string(args.size()));
    std::error_code ec;
    // The error_code overload keeps a path that cannot be examined from throwing a
    // filesystem_error; it is reported like a missing folder.
    if (!fs::is_directory(args[0], ec)) throw UsageError(args[0] + ": not a data folder (no such directory)");
    const fs::path path = fs::path(args[0]) / Constant::LOCAL_LAST_LOSS_FILE;
    if (!fs::exists(path, ec))
        throw UsageError(args[0] + ": no loss kept (no " + Constant::LOCAL_LAST_LOSS_FILE + ")");
    std::string problem;
    std::optional<LossTrail> trail;
    // Reading can fail by an exception or by an empty result with problem filled in. Either way
    // trail stays empty and the one throw below reports the reason.
    try {
        trail = LossTrail::FromJsonText(LocalArchive::ReadText(path.string()), &problem);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!trail) throw UsageError(path.string() + ": " + problem);

    PostMortem postMortem(*trail);
    switch (postMortem.Run()) {
        case PostMortem::Verdict::Found:
        // Both verdicts share one output; what tells them apart for the reader is whether LostPick
        // holds a pick.
        case PostMortem::Verdict::ShuffledAway: {
            Json out;
            out["position"] = postMortem.Position();
            out["board"] = postMortem.Board().ToJson();
            const auto lost = postMortem.LostPick();
            // The explicit Json(nullptr) gives both branches one type and keeps the key in the
            // output, as null, when there is no pick.
            out["lostPick"] = lost ? PickJson(*lost) : Json(nullptr);
            out["winningPick"] = PickJson(postMortem.WinningPick());
            // No pick lost that win: a shuffle or a revive re-dealt it away.
            if (!lost) out["lostBy"] = "shuffle";
            std::cout << JsonText::Dump(out) << "\n";
            return 0;
        }
        case PostMortem::Verdict::NeverWinnable:
            // A trail that does not begin at the deal says nothing about the positions before the
            // game was resumed, so the wording claims less in that case.
            std::cout << (trail->fromDeal
                              ? "the deal was never winnable: no position of the game could be won\n"
                              : "no position since the game was resumed could be won\n");
            return 1;
        case PostMortem::Verdict::OutOfBudget:
            std::cout << "gave up after " << postMortem.WorkSpent()
                      << " units of solver work without deciding where the win was lost\n";
            // Kept apart from 1, because running out of budget proves nothing about the deal.
            return 3;
        case PostMortem::Verdict::BadTrail:
        // Named instead of covered by a default, so a compiler can warn when Verdict gains a value
        // that is not handled. Both go on to the throw below.
        case PostMortem::Verdict::Working:
            break;
    }
    throw UsageError(path.string() + ": " + postMortem.Problem());
}

int RunDaily(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::string data = TESSERA_DEFAULT_DATA_DIR;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data") {
            if (i + 1 >= args.size()) throw UsageError("--data needs a folder");
            data = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            throw UsageError("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1)
        throw UsageError("expected 1 argument (YYYY-MM-DD), got " + std::to_string(positional.size()));
    std::optional<engine::DateTime> day = engine::DateTime::Parse(positional[0], "yyyy-MM-dd");
    if (!day) throw UsageError("\"" + positional[0] + "\" is not a date written YYYY-MM-DD");

    // The game reads its lists as resources ("data/worlds"); here they are files of the folder.
    const std::string prefix = RequestUrl::BaseUrl;
    // Turns a resource name into a file of the data folder: a leading BaseUrl is cut off, ".json"
    // is added, and a name without that prefix is used whole. It captures data and prefix by
    // reference, so it must not outlive this function.
    auto load = [&data, &prefix](const std::string& name) -> std::optional<std::string> {
        const std::string relative = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
        try {
            return ReadWholeFile((fs::path(data) / (relative + ".json")).string());
        } catch (const UsageError&) {
            // A file that cannot be read becomes "no text" here, which leaves it to ShippedLevels
            // to explain the failure through error.
            return std::nullopt;
        }
    };
    std::string error;
    const DailyDeal::Levels levels = DailyDeal::ShippedLevels(load, &error);
    // Stops here so that For is not asked to choose from an empty list.
    if (levels.empty()) throw UsageError(data + ": " + error);
    const std::optional<DailyDeal> deal = DailyDeal::For(*day, levels);
    Json out;
    out["world"] = deal->worldID;
    out["level"] = deal->levelID;
    out["seed"] = deal->seed;
    std::cout << JsonText::Dump(out) << "\n";
    return 0;
}

// The exit statuses in this text have to follow RunPostMortem: 1 and 3 are its return values,
// while 2 is what a UsageError ends in.
const LabRegistrar postMortemCommand{
    {"postmortem",
     "postmortem DATA_DIR   where the last lost game went wrong: {\"position\", \"board\", \"lostPick\", "
     "\"winningPick\"} (exit 1: never winnable, 2: no loss kept, 3: the solver's budget ran out)",
     RunPostMortem}};

const LabRegistrar dailyCommand{
    {"daily",
     "daily YYYY-MM-DD [--data DIR]   that day's deal: {\"world\", \"level\", \"seed\"}; deal it with "
     "board MAP --seed S --fair",
     RunDaily}};

}  // namespace
