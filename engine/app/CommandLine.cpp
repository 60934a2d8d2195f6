/*
 * Fills an AppOptions from the argument list, stopping at the first bad argument with a one-line
 * reason, and builds the usage text. Engine options are matched by the chain in Parse. The game's
 * own sit in a process-wide list that AddOption fills and that both Parse and Usage read, so an
 * option must be registered before either runs. Run checks sit in a second list, and Parse does
 * not run them: RunChecks is a separate call.
 */
#include "engine/app/CommandLine.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/app/ScriptVerbs.h"

namespace engine {

namespace {
// The whole text must be the number: from_chars skips no leading blanks, and for "12px" it stops
// at the p, so ptr is short of end and the result is false, although *value already holds 12.
// Empty text and numbers too large for T fail too.
template <class T>
bool ParseNumber(const std::string& text, T* value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end;
}

std::vector<CommandLineOption>& Extra() {
    static std::vector<CommandLineOption> options;
    return options;
}

std::vector<CommandLine::RunCheck>& Checks() {
    static std::vector<CommandLine::RunCheck> checks;
    return checks;
}

// Keep in step with the names Parse tests. Parse tries its own names before the game's, so an
// engine option missing here could be registered by the game and its apply would never be called.
const char* const ENGINE_OPTIONS[] = {"--headless", "--help",           "-h",        "--data-dir",
                                      "--script",   "--screenshot-dir", "--scene",   "--seed",
                                      "--size",     "--version",        "--renderer"};

// The pointer leads into the vector, so it holds only until the next AddOption or ResetOptions.
const CommandLineOption* FindExtra(const std::string& name) {
    for (const auto& o : Extra()) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// Help lines line up their descriptions in one column.
std::string HelpLine(const std::string& left, const std::string& help) {
    std::string line = "  " + left;
    // Pads to column 24, where the engine's own descriptions start: "  --seed N" is 10 characters
    // and gets 14 spaces. A left part that reaches the column still gets one space.
    line += std::string(line.size() < 24 ? 24 - line.size() : 1, ' ');
    return line + help + "\n";
}
}  // namespace

bool CommandLine::AddOption(CommandLineOption option) {
    bool taken = FindExtra(option.name) != nullptr;
    for (const char* name : ENGINE_OPTIONS) taken = taken || option.name == name;
    // rfind with position 0 can match only at the start, so this is a prefix test. An empty apply
    // is refused because Parse calls it unconditionally.
    if (option.name.rfind("--", 0) != 0 || taken || !option.apply) {
        Log::Write("Command-line option \"" + option.name + "\" is taken, unnamed or does nothing");
        return false;
    }
    Extra().push_back(std::move(option));
    return true;
}

void CommandLine::AddRunCheck(RunCheck check) {
    // Empty checks are dropped here because RunChecks calls each entry without testing it.
    if (check) Checks().push_back(std::move(check));
}

bool CommandLine::RunChecks(std::string* error) {
    for (const RunCheck& check : Checks()) {
        if (!check(error)) return false;
    }
    return true;
}

void CommandLine::ResetOptions() {
    Extra().clear();
    Checks().clear();
}

// Options are stored as they are read: after a failure *options keeps what came before the bad
// argument, and a repeated engine option keeps its last value. The flags for help and version end
// nothing here, so a bad argument after them still fails.
bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions* options, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            // Takes the next argument whatever it looks like, so "--scene --seed" names a scene
            // "--seed"; only a missing or empty one is refused. Advancing i keeps the loop from
            // reading the value as an option, while a still refers to the option's name for later
            // messages.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                *error = a + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            options->headless = true;
        } else if (a == "--help" || a == "-h") {
            options->help = true;
        } else if (a == "--data-dir") {
            if (!value(&options->dataDir)) return false;
        } else if (a == "--script") {
            if (!value(&options->scriptPath)) return false;
        } else if (a == "--screenshot-dir") {
            if (!value(&options->screenshotDir)) return false;
        } else if (a == "--scene") {
            if (!value(&options->scene)) return false;
        } else if (a == "--version") {
            options->version = true;
        } else if (a == "--renderer") {
            if (!value(&v)) return false;
            if (v != "auto" && v != "software" && v != "gpu") {
                *error = "--renderer needs auto, software or gpu, not \"" + v + "\"";
                return false;
            }
            options->renderer = v;
        } else if (a == "--seed") {
            if (!value(&v)) return false;
            uint32_t seed = 0;
            if (!ParseNumber(v, &seed)) {
                *error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            options->seed = seed;
        } else if (a == "--size") {
            if (!value(&v)) return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // For "540x960" x is 3, giving "540" and "960". The order matters: the missing x is
            // ruled out before the text is cut, and the range is tested only once both numbers are
            // parsed. "540x960x2" fails on the leftover "x2". Both limits, 64 and 8192, are
            // allowed.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), &w) ||
                !ParseNumber(v.substr(x + 1), &h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                *error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192), not \"" + v + "\"";
                return false;
            }
            options->width = w;
            options->height = h;
        } else if (const CommandLineOption* extra = FindExtra(a)) {
            // The help word decides whether an argument is consumed: with an empty one the option
            // is a flag, and v stays empty.
            if (!extra->value.empty() && !value(&v)) return false;
            std::string reason;
            // A refusal without a reason still gets a message: "--world 9" would report --world:
            // bad value "9".
            if (!extra->apply(extra->value.empty() ? std::string() : v, &reason)) {
                *error = a + ": " + (reason.empty() ? "bad value \"" + v + "\"" : reason);
                return false;
            }
        } else {
            *error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string CommandLine::Usage(const std::string& program) {
    std::string extraSynopsis;
    std::string extraHelp;
    // Each registered option appears twice, as " [--world N]" in the synopsis and as a line of its
    // own at the end of the help.
    for (const auto& o : Extra()) {
        const std::string left = o.value.empty() ? o.name : o.name + " " + o.value;
        extraSynopsis += " [" + left + "]";
        extraHelp += HelpLine(left, o.help);
    }
    std::string verbs;
    // The 24 spaces put the verbs under the description column. They are inserted straight after
    // the text of --script, which they continue.
    for (const std::string& usage : ScriptVerbs::Usages()) verbs += "                        " + usage + "\n";
    return "usage: " + program +
           " [--data-dir DIR] [--seed N] [--scene NAME] [--size WxH]\n"
           "       [--headless] [--script FILE] [--screenshot-dir DIR]\n"
           "       [--renderer auto|software|gpu] [--version]" +
           (extraSynopsis.empty() ? std::string() : "\n      " + extraSynopsis) +
           "\n"
           "  --data-dir DIR        folder of the player's saved files (default: $XDG_DATA_HOME/tessera,\n"
           "                        else ~/.local/share/tessera)\n"
           "  --seed N              seed of the shared random generator\n"
           "  --scene NAME          start in this scene\n"
           "  --size WxH            window or off-screen size in pixels (default 540x960)\n"
           "  --headless            no window: off-screen software rendering, simulated clock at 60 fps\n"
           "  --script FILE         play the actions of FILE (wait, tap, drag, key, screenshot, quit,\n"
           "                        and the lines below); a line that fails, or a script that does not\n"
           "                        run to its end, stops the run with FILE:LINE: reason and exit code 1\n"
           "                        key NAME presses a key by its SDL name, held modifiers in front\n"
           "                        (key Left, key Return, key Escape, key Ctrl+Z, key Shift+Tab)\n" +
           verbs + "  --screenshot-dir DIR  where relative screenshot paths of the script are written\n" +
           "  --renderer MODE       gpu draws through the graphics card, software on the processor;\n"
           "                        auto (the default, or the \"renderer\" setting) takes gpu only\n"
           "                        where a hardware GPU is present\n"
           "  --version             print the version and exit\n" +
           extraHelp;
}

}  // namespace engine
