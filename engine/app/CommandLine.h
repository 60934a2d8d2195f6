#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

// An option of the game's own (--world N, --dev), registered before the command line
// is read; it shows in --help after the engine's options.
struct CommandLineOption {
    // "--world"
    std::string name;
    // What the value is called in the help ("N"); empty for a flag that takes none.
    std::string value;
    std::string help;
    // Takes the value (empty for a flag); false with a one-line reason when it is bad.
    std::function<bool(const std::string& value, std::string* error)> apply;
};

class CommandLine {
  public:
    // False, with a log line, when the name is taken (by the engine or an earlier option).
    static bool AddOption(CommandLineOption option);
    // A check of the game's own on what its options asked for (the level --world and --level
    // name can be played), run once the command line is read and the data folder is set, before
    // any window opens. False, with a one-line reason, ends the run with exit code 2, as a bad
    // option does.
    using RunCheck = std::function<bool(std::string* error)>;
    static void AddRunCheck(RunCheck check);
    // Runs the checks in the order they were added; false with the first one's reason.
    static bool RunChecks(std::string* error);
    // Forgets the registered options and checks (tests).
    static void ResetOptions();

    // False with a one-line reason for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, AppOptions* options, std::string* error);
    static std::string Usage(const std::string& program);
};

}  // namespace engine
