// The main of every test program. A test that saves without choosing a data folder would write
// into the developer's own player files, and test programs running side by side would trip over
// each other's temporary files there: each process gets a data home of its own, removed at exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::error_code ec;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path(ec) / ("tessera_test_home_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home, ec);
    std::filesystem::create_directories(home, ec);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home, ec);
    return result;
}
