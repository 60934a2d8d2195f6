#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// The lab prints JSON on stdout. A bad argument or file is a UsageError: one line on
// stderr naming the problem and exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct LabCommand {
    std::string name;
    std::string usage;
    // Returns the exit status (0 success, 1 a negative answer such as a failed check).
    std::function<int(const std::vector<std::string>& args)> run;
};

// Each command file registers its commands through one of these.
std::vector<LabCommand>& LabCommands();

struct LabRegistrar {
    explicit LabRegistrar(LabCommand command) { LabCommands().push_back(std::move(command)); }
};

// Small helpers the commands share.
std::string ReadWholeFile(const std::string& path);  // throws UsageError naming the file
std::string ReadStdin();
int ParseIntArg(const std::string& text, const std::string& what);  // throws UsageError
