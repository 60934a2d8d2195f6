/*
 * Checks what DataFile does with whatever may sit under a name: reading it within a size cap, and
 * opening it as a log to append to. Both tests walk a table in which each case plants one thing at
 * a fixed path, calls DataFile on it, compares the outcome and clears the path for the next case.
 * The fixture's file beside the folder is the target of links, so a log write that followed one
 * would show there.
 */
#include "core/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Hostile folders as real files: pipes, devices, links, hard links and files past the cap. A
// read or an open that blocked on a pipe would hang the test instead of failing it.
class DataFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = root / "folder";
        fs::create_directories(folder);
        outside = root / "outside.txt";
        Put(outside, "not ours\n");
    }
    static void Put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Get(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A failed ASSERT leaves only this helper, so the case that called it still runs on.
    static void Pipe(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }

    testsupport::ScratchFolder scratch{"datafile"};
    // Members are initialised in the order declared, so scratch has to stay above root; folder and
    // outside are empty paths until SetUp runs.
    fs::path root = scratch.Path(), folder, outside;
};

}  // namespace

TEST_F(DataFileTest, OnlyARegularFileWithinTheCapIsRead) {
    using Status = DataFile::Status;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        Status status;
        std::string bytes;
    };
    // The loop reads with a cap of 64, so 64 bytes come back whole, while 65 give TooLarge and no
    // bytes, not a cut-off start. resize_file stretches an empty file to 2^30 bytes without the
    // test writing them. A link counts as what it leads to: Read for a file, NotAFile for a pipe
    // or device, Missing for nowhere.
    const Case cases[] = {
        {"a small file", [&](const fs::path& p) { Put(p, "{\"a\":1}"); }, Status::Read, "{\"a\":1}"},
        {"an empty file", [&](const fs::path& p) { Put(p, ""); }, Status::Read, ""},
        {"a file at the cap", [&](const fs::path& p) { Put(p, std::string(64, 'x')); }, Status::Read,
         std::string(64, 'x')},
        {"nothing", [](const fs::path&) {}, Status::Missing, ""},
        {"a file past the cap", [&](const fs::path& p) { Put(p, std::string(65, 'x')); }, Status::TooLarge,
         ""},
        {"a sparse file of a gigabyte",
         [&](const fs::path& p) { Put(p, ""), fs::resize_file(p, 1ull << 30); }, Status::TooLarge, ""},
        {"a named pipe", [&](const fs::path& p) { Pipe(p); }, Status::NotAFile, ""},
        {"a link to a named pipe",
         [&](const fs::path& p) { Pipe(root / "pipe"), fs::create_symlink(root / "pipe", p); },
         Status::NotAFile, ""},
        {"a link to an endless device", [&](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         Status::NotAFile, ""},
        {"a folder", [&](const fs::path& p) { fs::create_directory(p); }, Status::NotAFile, ""},
        {"a link to a file", [&](const fs::path& p) { fs::create_symlink(outside, p); }, Status::Read,
         "not ours\n"},
        {"a link to nowhere", [&](const fs::path& p) { fs::create_symlink(root / "gone", p); },
         Status::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "settings.json";
        c.plant(path);
        const DataFile::Result result = DataFile::Read(path.string(), 64);
        EXPECT_EQ(result.status, c.status) << result.reason;
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.ok(), c.status == Status::Read);
        if (c.status == Status::TooLarge || c.status == Status::NotAFile) {
            EXPECT_FALSE(result.reason.empty());
        }
        // remove_all deletes a link itself, not its target, and does nothing when the path is
        // absent, so the same call serves every case.
        fs::remove_all(path);
        fs::remove_all(root / "pipe");
    }
}

// Whatever sits under the log's name, appending never writes outside the folder, never blocks,
// and where it cannot append to a file of its own it keeps no log.
TEST_F(DataFileTest, ALogIsOnlyAppendedToWhenItIsAFileOfItsOwn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        bool opens;
        std::string before;  // what the log holds before the line, when it opens
        const char* setAside;
    };
    // The symbolic and the hard link both open with an empty start: the line must land in a new
    // file, not after the outside file's text. The hard-linked one must also be found afterwards
    // under the name in setAside.
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, true, "", nullptr},
        {"an earlier log", [&](const fs::path& p) { Put(p, "earlier\n"); }, true, "earlier\n", nullptr},
        {"a link out of the folder", [&](const fs::path& p) { fs::create_symlink(outside, p); }, true, "",
         nullptr},
        {"a hard link to a file outside", [&](const fs::path& p) { fs::create_hard_link(outside, p); }, true,
         "", "log.txt.linked"},
        {"a named pipe", [&](const fs::path& p) { Pipe(p); }, false, "", nullptr},
        {"a folder", [&](const fs::path& p) { fs::create_directory(p); }, false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "log.txt";
        c.plant(path);
        std::string problem;
        const int fd = DataFile::OpenLog(path.string(), &problem);
        EXPECT_EQ(fd >= 0, c.opens) << problem;
        if (fd >= 0) {
            EXPECT_TRUE(DataFile::WriteAll(fd, "a line\n"));
            ::close(fd);
            EXPECT_EQ(Get(path), c.before + "a line\n");
            // lstat does not follow links, so a link still standing at the log's name would fail
            // S_ISREG. A link count of 1 shows that no other name shares the file; the planted
            // hard link to outside would have counted 2.
            struct stat st;
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_nlink, 1u);
        } else {
            EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
        }
        if (c.setAside) {
            EXPECT_TRUE(fs::exists(folder / c.setAside));
        }
        EXPECT_EQ(Get(outside), "not ours\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(outside)));
        fs::remove_all(path);
        fs::remove_all(folder / "log.txt.linked");
    }
}
