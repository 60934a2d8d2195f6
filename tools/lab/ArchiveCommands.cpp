/*
 * Gives the lab a command that prints the text held in a saved archive or replaces it with what
 * comes in on standard input. RunArchive reads the mode and file by position, then options, and
 * both modes use the same entry name, so what write stores is what read looks up.
 */
#include <iostream>

#include "content/Constant.h"
#include "content/ZipUtil.h"
#include "tools/lab/LabCommand.h"

namespace {

// archive read FILE [--password P] | archive write FILE [--password P]
int RunArchive(const std::vector<std::string>& args) {
    if (args.size() < 2) throw UsageError("expected: archive read|write FILE [--password P]");
    const std::string& mode = args[0];
    const std::string& file = args[1];
    std::string password = Constant::PASSWORD;
    for (size_t i = 2; i < args.size(); ++i) {
        // A --password in last place has no value after it, so it falls to the else branch and is
        // reported as unexpected.
        if (args[i] == "--password" && i + 1 < args.size()) {
            password = args[++i];
        } else {
            throw UsageError("unexpected argument \"" + args[i] + "\"");
        }
    }
    try {
        if (mode == "read") {
            auto bytes = ZipUtil::ReadZipEntry(file, password, Constant::DEFAULT_ENTRY);
            std::cout.write(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<std::streamsize>(bytes.size()));
            // The newline goes only to the output, so printed text can be one byte longer than the
            // entry; an empty entry prints nothing.
            if (!bytes.empty() && bytes.back() != '\n') std::cout << "\n";
            return 0;
        }
        if (mode == "write") {
            ZipUtil::WriteZipFile(file, password, Constant::DEFAULT_ENTRY, ReadStdin());
            return 0;
        }
    } catch (const ZipError& e) {
        throw UsageError(e.what());
    }
    throw UsageError("unknown mode \"" + mode + "\" (expected read or write)");
}

const LabRegistrar archiveCommand{
    {"archive", "archive read|write FILE [--password P]  print or replace a saved archive's text",
     RunArchive}};

}  // namespace
