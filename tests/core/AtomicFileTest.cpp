#include "core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = root / "folder";
        fs::create_directories(folder);
        outside = root / "outside.txt";
        Put(outside, "not ours");
    }

    static void Put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Everything in the folder but the names given: what a write left behind.
    std::vector<std::string> Leftovers(const std::set<std::string>& expected) const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (!expected.count(name)) left.push_back(name);
        }
        return left;
    }
    static std::string Get(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    testsupport::ScratchFolder scratch{"atomic"};
    fs::path root = scratch.Path(), folder, outside;
};

}  // namespace

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoStagingCopy) {
    const fs::path file = folder / "record";
    Put(file, std::string(500, 'x'));
    ASSERT_TRUE(AtomicFile::Write(file.string(), "abc"));
    EXPECT_EQ(Get(file), "abc");
    EXPECT_TRUE(Leftovers({"record"}).empty());
    ASSERT_TRUE(AtomicFile::Write(file.string(), std::vector<uint8_t>{'P', 'K', 0, 3}));
    EXPECT_EQ(Get(file), std::string("PK\0\3", 4));
    ASSERT_TRUE(AtomicFile::Write(file.string(), ""));
    EXPECT_EQ(Get(file), "");
    EXPECT_TRUE(Leftovers({"record"}).empty());
}

// Whatever was left under a staging name, the bytes land in the folder's own file and nowhere
// else, and what was planted is neither followed nor disturbed: it may be another copy of the
// game in the middle of its own save.
TEST_F(AtomicFileTest, WhatLiesUnderAStagingNameIsNeverWrittenThroughNorDisturbed) {
    const fs::path file = folder / "record";
    struct Case {
        const char* what;
        std::function<void(const fs::path& at)> plant;
    };
    const Case cases[] = {
        {"a link to a file outside", [&](const fs::path& at) { fs::create_symlink(outside, at); }},
        {"a link to nowhere", [&](const fs::path& at) { fs::create_symlink(root / "missing", at); }},
        {"a link to a folder outside", [&](const fs::path& at) { fs::create_symlink(root, at); }},
        {"a half-written copy", [&](const fs::path& at) { Put(at, "half"); }},
        {"a folder", [&](const fs::path& at) { fs::create_directory(at); }},
    };
    for (const char* name : {"record.tmp", "record.tmp.Ab12Cd"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + name);
            const fs::path planted = folder / name;
            Put(file, "old");
            c.plant(planted);
            std::string error;
            EXPECT_TRUE(AtomicFile::Write(file.string(), "new", &error)) << error;
            EXPECT_EQ(Get(file), "new");
            EXPECT_EQ(Get(outside), "not ours");
            EXPECT_TRUE(fs::is_regular_file(outside));
            EXPECT_TRUE(fs::exists(fs::symlink_status(planted)));
            EXPECT_TRUE(Leftovers({"record", name}).empty());
            fs::remove_all(planted);
        }
    }
    EXPECT_FALSE(fs::exists(root / "missing"));
}

// Two copies of the game saving one file at once: every save of both goes through, and the
// file is always one of them whole.
TEST_F(AtomicFileTest, TwoWritersOnOneFileNeverFailEachOther) {
    const fs::path file = folder / "game_config";
    const std::string mine(3000, 'a'), theirs(2000, 'b');
    constexpr int ROUNDS = 150;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < ROUNDS; ++i) failed += AtomicFile::Write(file.string(), theirs) ? 0 : 1;
        ::_exit(failed == 0 ? 0 : 1);
    }
    int failed = 0;
    for (int i = 0; i < ROUNDS; ++i) {
        std::string error;
        if (!AtomicFile::Write(file.string(), mine, &error)) {
            ++failed;
            ADD_FAILURE() << error;
        }
        const std::string now = Get(file);
        EXPECT_TRUE(now == mine || now == theirs) << now.size() << " bytes";
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(Leftovers({"game_config"}).empty());
}

TEST_F(AtomicFileTest, AFolderInTheFilesPlaceIsRefusedAndLeftAlone) {
    const fs::path file = folder / "settings.json";
    fs::create_directory(file);
    Put(file / "inside", "kept");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file.string(), "{}", &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(Get(file / "inside"), "kept");
    EXPECT_TRUE(Leftovers({"settings.json"}).empty());
}

// A disk that refuses mid-write (the tests' stand-in) and a read-only folder both keep the old
// file, name it in the reason and leave no temporary.
TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const fs::path file = folder / "record";
    Put(file, "old");
    AtomicFile::SetFaultForTests([&](const std::string& path) { return path == file.string(); });
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file.string(), "new", &error));
    AtomicFile::SetFaultForTests({});
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(Get(file), "old");
    EXPECT_TRUE(Leftovers({"record"}).empty());
    EXPECT_TRUE(AtomicFile::Write(file.string(), "new"));
}

TEST_F(AtomicFileTest, AReadOnlyFolderKeepsTheOldFile) {
    // Permissions do not stop the superuser; the game's script test covers that case with a
    // read-only mount.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root";
    const fs::path file = folder / "record";
    Put(file, "old");
    // Read and search rights still let the old file be opened, but no entry can be added or
    // renamed in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file.string(), "new", &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(Get(file), "old");
}

TEST(AtomicFileNames, StagingNamesAreKnownByTheirFile) {
    struct Case {
        const char* name;
        const char* target;
    };
    const Case cases[] = {
        {"game_config.tmp.Ab12Cd", "game_config"},
        {"game_config.tmp", "game_config"},
        {"settings.json.tmp.000000", "settings.json"},
        {"game_config.tmp.abc", ""},
        {"game_config.tmpx", ""},
        {"game_config.tmp.Ab12C-", ""},
        {".tmp", ""},
        {"game_config", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtomicFile::TargetOfTempName(c.name), c.target) << c.name;
        EXPECT_EQ(AtomicFile::IsTempNameOf(c.name, "game_config"), std::string(c.target) == "game_config")
            << c.name;
    }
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
