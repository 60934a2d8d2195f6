#include "core/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root =
            fs::temp_directory_path() / ("tessera_atomic_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        folder = root / "folder";
        fs::create_directories(folder);
        outside = root / "outside.txt";
        Put(outside, "not ours");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }

    static void Put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Get(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root, folder, outside;
};

}  // namespace

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoStagingCopy) {
    const fs::path file = folder / "record";
    Put(file, std::string(500, 'x'));
    ASSERT_TRUE(AtomicFile::Write(file.string(), "abc"));
    EXPECT_EQ(Get(file), "abc");
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(file.string())));
    ASSERT_TRUE(AtomicFile::Write(file.string(), ""));
    EXPECT_EQ(Get(file), "");
}

// Whatever was left under the staging name, the bytes land in the folder's own file and
// nowhere else; where a folder blocks the way the old file stays as it was.
TEST_F(AtomicFileTest, WhatLiesUnderTheStagingNameNeverTakesTheBytesOutOfTheFolder) {
    const fs::path file = folder / "record";
    const fs::path temp = AtomicFile::TempPathFor(file.string());
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool written;
    };
    const Case cases[] = {
        {"a link to a file outside", [&] { fs::create_symlink(outside, temp); }, true},
        {"a link to nowhere", [&] { fs::create_symlink(root / "missing", temp); }, true},
        {"a link to a folder outside", [&] { fs::create_symlink(root, temp); }, true},
        {"a stale half-written copy", [&] { Put(temp, "half"); }, true},
        {"a folder", [&] { fs::create_directory(temp); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(file, "old");
        c.plant();
        std::string error;
        EXPECT_EQ(AtomicFile::Write(file.string(), "new", &error), c.written) << error;
        EXPECT_EQ(Get(file), c.written ? "new" : "old");
        EXPECT_EQ(Get(outside), "not ours");
        EXPECT_TRUE(fs::is_regular_file(outside));
        if (!c.written) {
            EXPECT_NE(error.find(temp.string()), std::string::npos) << error;
        }
        std::error_code ec;
        fs::remove_all(temp, ec);
    }
    EXPECT_FALSE(fs::exists(root / "missing"));
}

TEST_F(AtomicFileTest, AFolderInTheFilesPlaceIsRefusedAndLeftAlone) {
    const fs::path file = folder / "settings.json";
    fs::create_directory(file);
    Put(file / "inside", "kept");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file.string(), "{}", &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(Get(file / "inside"), "kept");
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(file.string())));
}

TEST_F(AtomicFileTest, AReadOnlyFolderKeepsTheOldFile) {
    // Permissions do not stop the superuser; the game's script test covers that case with a
    // read-only mount.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root";
    const fs::path file = folder / "record";
    Put(file, "old");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file.string(), "new", &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(Get(file), "old");
}

// The listener hears of a durable save once its bytes are in place, and of nothing else: a
// scratch write, or one that left the old file standing.
TEST_F(AtomicFileTest, TheCommittedListenerHearsOfEachDurableSaveAfterItLanded) {
    const fs::path file = folder / "record";
    const fs::path blocked = folder / "blocked";
    fs::create_directory(blocked);
    std::vector<std::string> heard;
    std::vector<std::string> contents;
    AtomicFile::SetCommittedListener([&](const std::string& path) {
        heard.push_back(path);
        contents.push_back(Get(path));
    });
    EXPECT_TRUE(AtomicFile::Write(file.string(), "first"));
    EXPECT_TRUE(AtomicFile::Write(file.string(), "scratch", nullptr, false));
    EXPECT_FALSE(AtomicFile::Write(blocked.string(), "never"));
    EXPECT_TRUE(AtomicFile::Write(file.string(), "second"));
    AtomicFile::SetCommittedListener({});
    EXPECT_TRUE(AtomicFile::Write(file.string(), "unheard"));
    EXPECT_EQ(heard, (std::vector<std::string>{file.string(), file.string()}));
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}
