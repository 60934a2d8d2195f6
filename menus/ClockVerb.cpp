/*
 * Adds the `clock` verb to the script verbs. Its check and its run both parse the arguments
 * through Moment; run dereferences the result untested, so it relies on check having accepted the
 * same words.
 */
#include "menus/ClockVerb.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/app/ScriptVerbs.h"

namespace {

// One argument falls back to midday: `clock 2024-03-10` parses "2024-03-10 12:00". Empty when the
// words don't fit the pattern.
std::optional<engine::DateTime> Moment(const std::vector<std::string>& args) {
    const std::string time = args.size() > 1 ? args[1] : "12:00";
    return engine::DateTime::Parse(args[0] + " " + time, "yyyy-MM-dd HH:mm");
}

}  // namespace

void ClockVerb::Register() {
    engine::ScriptVerbs::Register(
        {.name = "clock",
         .usage = "clock YYYY-MM-DD [HH:MM]",
         .minArgs = 1,
         .maxArgs = 2,
         .check = [](const std::vector<std::string>& args) -> std::string {
             return Moment(args)
                        ? ""
                        : "clock: not a date and time: " + args[0] + (args.size() > 1 ? " " + args[1] : "");
         },
         .run =
             [](const std::vector<std::string>& args) {
                 if (!engine::Time::IsSimulated())
                     return engine::ScriptOutcome::Fail("clock: only a headless run's clock can be set");
                 // The wall clock is its base plus the simulated time gone by: the base moves so
                 // that now reads the moment asked for.
                 const auto elapsed = static_cast<int64_t>(std::floor(engine::Time::time() + 1e-6));
                 engine::WallClock::SetSimulatedBase(Moment(args)->AddSeconds(-elapsed));
                 return engine::ScriptOutcome::Done();
             }});
}
