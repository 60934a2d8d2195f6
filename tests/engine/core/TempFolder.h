/*
 * Gives the running test a directory of its own under the system's temporary path, named after
 * process, suite and test; it must be created while a test runs, since current_test_info() is null
 * otherwise.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh data folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("tessera-engine-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Clears leftovers of an earlier run that had the same process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code the removal does not throw on failure, which in a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    std::string Path() const { return path_.string(); }
    std::string Join(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
