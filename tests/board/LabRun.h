/*
 * Runs the lab program through a shell and returns its exit status with the text of both output
 * streams, for tests that check command lines.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/board/BoardFixtures.h"

namespace boardtest {

struct LabRun {
    // Stays -1 if the pipe can't be opened, and is -1 too when the shell didn't exit normally.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs tessera-lab with a command line as a shell reads it; stdout and stderr kept apart.
inline LabRun Lab(const std::string& args) {
    auto errPath =
        std::filesystem::temp_directory_path() / ("board-lab-" + std::to_string(::getpid()) + ".err");
    std::string command = std::string(TESSERA_LAB) + " " + args + " 2>" + errPath.string();
    LabRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read after pclose, which waits for the command to end, so the error text is complete.
    run.err = ReadText(errPath.string());
    std::filesystem::remove(errPath);
    return run;
}

// The path itself must not contain a single quote, which would end the quoting early.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace boardtest
