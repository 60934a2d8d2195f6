/*
 * Finds the command named by the first argument and runs it with the rest, and supplies the
 * helpers the commands share. The registrars have filled the list before main starts. The
 * command's return value becomes the exit status, and a standard exception becomes a message on
 * stderr and status 2.
 */
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tools/lab/LabCommand.h"

std::vector<LabCommand>& LabCommands() {
    // Built on the first call, so it exists for registrars in other files whichever of them is
    // initialised first.
    static std::vector<LabCommand> commands;
    return commands;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError(path + ": cannot open file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadStdin() {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

int ParseIntArg(const std::string& text, const std::string& what) {
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        // stoi accepts "12x" as 12 with used at 2; the length 3 differs, so it reaches the throw
        // below. Empty and overflowing texts get there through the catch.
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw UsageError(what + " must be an integer, got \"" + text + "\"");
}

namespace {
void PrintUsage(std::ostream& out) {
    out << "usage: tessera-lab COMMAND ...\n";
    for (const auto& c : LabCommands()) out << "  tessera-lab " << c.usage << "\n";
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    for (const auto& c : LabCommands()) {
        if (c.name != args[0]) continue;
        try {
            return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const UsageError& e) {
            std::cerr << "tessera-lab " << c.name << ": " << e.what() << "\n";
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "tessera-lab " << c.name << ": " << e.what() << "\n";
            return 2;
        }
    }
    std::cerr << "tessera-lab: unknown command \"" << args[0] << "\" (try --help)\n";
    return 2;
}
