/*
 * Checks how MapFiles turns typed names into file names, writes maps and refuses bad ones. The
 * name cases need no disk and run as a plain test; the others share a fixture that puts real files
 * in a scratch folder. A failure is judged by the return value and by the error text, which for
 * writes and loads has to open with the path concerned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/AtomicFile.h"
#include "tests/support/ScratchFolder.h"
#include "tools/designer/model/MapFiles.h"

namespace fs = std::filesystem;

namespace {

class MapFilesTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // closed before the path is returned. Binary mode keeps line ends from being translated.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testsupport::ScratchFolder scratch{"designer_files"};
    // Initialised from scratch, so it must stay declared after it: members are built in
    // declaration order.
    fs::path dir = scratch.Path();
};

}  // namespace

TEST(MapFileNames, OnlyPlainNamesInsideTheMapsFolder) {
    struct Case {
        const char* typed;
        const char* name;  // nullptr: refused
    };
    // Outer spaces are trimmed and the extension is added only when it is lacking, so the first
    // two cases give the same name.
    const Case cases[] = {
        {"level_12", "level_12.json"},
        {"  level_12.json ", "level_12.json"},
        {"", nullptr},
        {"   ", nullptr},
        {"maps/level", nullptr},
        {"..\\level", nullptr},
        {"..", nullptr},
        {"a..b", nullptr},
        {".hidden", nullptr},
        {"/etc/passwd", nullptr},
        {"tab\there", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto name = MapFiles::FileNameFor(c.typed, &error);
        if (c.name) {
            EXPECT_EQ(name.value_or("(refused: " + error + ")"), c.name) << c.typed;
        } else {
            EXPECT_FALSE(name) << c.typed;
            EXPECT_FALSE(error.empty()) << c.typed;
        }
    }
}

TEST_F(MapFilesTest, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary) {
    // The test never creates sub, so the first write has to make the folder; the second then meets
    // an existing file.
    std::string path = (dir / "sub" / "m.json").string();
    std::string error;
    ASSERT_TRUE(MapFiles::WriteAtomically(path, "first", &error)) << error;
    ASSERT_TRUE(MapFiles::WriteAtomically(path, "second", &error)) << error;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(MapFilesTest, AWriteThatCannotHappenKeepsTheOldFileAndNamesThePath) {
    // The maps "folder" is a file; then the staging file cannot be made beside a good map.
    std::string notFolder = Write("plain", "x");
    std::string error;
    EXPECT_FALSE(MapFiles::WriteAtomically(notFolder + "/m.json", "new", &error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(notFolder + "/m.json: ", 0), 0u) << error;

    std::string path = Write("kept.json", "old");
    // The hook reports a fault for every path. It is cleared right after the one call it is meant
    // for, so that later writes do not meet it.
    AtomicFile::SetFaultForTests([](const std::string&) { return true; });
    EXPECT_FALSE(MapFiles::WriteAtomically(path, "new", &error));
    AtomicFile::SetFaultForTests({});
    // The string still held the first half's message, so a match on this path also proves it was
    // rewritten.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "old");
}

TEST_F(MapFilesTest, BadFilesAreRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    // One byte over the limit, the smallest size that is too large.
    std::string big = Write("big.json", std::string(MapFiles::MAX_MAP_BYTES + 1, ' '));
    fs::create_directories(dir / "folder.json");
    const Case cases[] = {
        {"missing", (dir / "none.json").string(), "no such file"},
        {"a folder", (dir / "folder.json").string(), "is a folder"},
        {"oversized", big, "too large"},
        {"damaged", Write("cut.json", R"({"layers":[{"arrayTile":[{"cellIn)"), ""},
        {"wrong type", Write("type.json", R"({"layers":"none"})"), ""},
        {"not an object", Write("list.json", "[1,2,3]"), ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MapFiles::Load(c.path, &error)) << c.what;
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
