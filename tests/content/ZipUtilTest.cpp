#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <minizip/zip.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "content/ZipUtil.h"
#include "core/AtomicFile.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Set by the build. One test puts it between single quotes in a shell command, so it must not
// contain a single quote itself.
const std::string kPassword = TESSERA_ARCHIVE_PASSWORD;

class ZipUtilTest : public ::testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    static std::string Text(const std::vector<uint8_t>& bytes) {
        // Copies by range and not as a C string, so zero bytes inside an entry survive.
        return std::string(bytes.begin(), bytes.end());
    }

    testsupport::ScratchFolder scratch{"zip"};
    fs::path folder = scratch.Path();
};

// An archive with one deflated entry and no password, written by minizip on its own.
void WritePlainArchive(const std::string& path, const std::string& content) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(archive, "RAW", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites `bytes` at the first place `marker` occurs, plus `offset`.
void PatchAfter(const std::string& path, const std::string& marker, size_t offset, const std::string& bytes) {
    std::string file = ReadFile(path);
    const size_t at = file.find(marker);
    ASSERT_NE(at, std::string::npos);
    ASSERT_LE(at + offset + bytes.size(), file.size());
    file.replace(at + offset, bytes.size(), bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
}

// Rewrites a little-endian field of the entry's local header and of its central directory
// record: `localOffset` and `centralOffset` are the field's place after each signature.
void PatchEntryField(const std::string& path, size_t localOffset, size_t centralOffset, uint32_t value,
                     size_t width) {
    std::string bytes;
    {
        // The inner block closes the input before the same path is opened again for writing.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto patch = [&](const std::string& signature, size_t offset) {
        // Finds the first match only, which suits archives with a single entry. The offset then
        // counts from the first byte of the signature.
        size_t at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        // Lowest byte first: 1000 is 0x03E8, so a width of 4 writes E8 03 00 00, and 77 with a
        // width of 2 writes 4D 00.
        for (size_t i = 0; i < width; ++i)
            bytes[at + offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // Both copies of the field get the same value, so the two headers still agree and the reader
    // meets the intended problem instead of a mismatch between them.
    patch(std::string("PK\x03\x04", 4), localOffset);
    patch(std::string("PK\x01\x02", 4), centralOffset);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST_F(ZipUtilTest, RoundTripAndMissingEntry) {
    std::string path = PathOf("game_config");
    ZipUtil::WriteZipFile(path, kPassword, "RAW", "abc");
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, kPassword, "RAW")), "abc");
    EXPECT_TRUE(ZipUtil::ReadZipEntry(path, kPassword, "raw").empty());  // names match exactly
    EXPECT_TRUE(ZipUtil::ReadZipEntry(path, kPassword, "OTHER").empty());

    // An empty entry and an absent one both read as no bytes, so callers cannot tell them apart by
    // the result.
    ZipUtil::WriteZipFile(path, kPassword, "RAW", "");
    EXPECT_TRUE(ZipUtil::ReadZipEntry(path, kPassword, "RAW").empty());
}

TEST_F(ZipUtilTest, OverwritingALongerArchiveLeavesOnlyTheNewOne) {
    std::string path = PathOf("world_1");
    std::string longText(50000, '\0');
    for (size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<char>('a' + (i * 7919) % 26);
    ZipUtil::WriteZipFile(path, kPassword, "RAW", longText);
    auto bigSize = fs::file_size(path);
    ZipUtil::WriteZipFile(path, kPassword, "RAW", "{}");
    EXPECT_LT(fs::file_size(path), bigSize);
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, kPassword, "RAW")), "{}");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(ZipUtilTest, EveryWrongPasswordIsRefused) {
    // The classic scheme's check byte lets about one wrong password in 256 through, so
    // try enough of them that several get past it and must be caught by size and checksum.
    std::string path = PathOf("game_config");
    std::string content = R"({"totalCoin":1200,"themeID":3,"userName":"Player"})";
    ZipUtil::WriteZipFile(path, kPassword, "RAW", content);
    int refused = 0;
    // At one in 256, 2000 passwords should bring about eight past the check byte.
    for (int i = 0; i < 2000; ++i) {
        std::string wrong = "wrong-password-" + std::to_string(i);
        try {
            // Returning at all counts as acceptance, even with empty bytes; only ZipError counts
            // as a refusal.
            auto bytes = ZipUtil::ReadZipEntry(path, wrong, "RAW");
            ADD_FAILURE() << "password " << wrong << " was accepted";
        } catch (const ZipError&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 2000);
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, kPassword, "RAW")), content);
}

TEST_F(ZipUtilTest, UnreadableInputsThrowNamingTheFile) {
    std::string missing = PathOf("does_not_exist");
    std::string notZip = PathOf("not_a_zip");
    std::ofstream(notZip) << "this is plain text, not an archive";
    std::string truncated = PathOf("truncated");
    ZipUtil::WriteZipFile(truncated, kPassword, "RAW", std::string(3000, 'x'));
    fs::resize_file(truncated, fs::file_size(truncated) / 2);
    // The directory is whole, but the entry it points to has lost its header.
    std::string brokenHeader = PathOf("broken_header");
    ZipUtil::WriteZipFile(brokenHeader, kPassword, "RAW", "{\"levelID\":7}");
    PatchAfter(brokenHeader, "PK\x03\x04", 0, std::string(4, '\0'));
    // The directory says the entry starts past the end of the file.
    std::string pastTheEnd = PathOf("past_the_end");
    ZipUtil::WriteZipFile(pastTheEnd, kPassword, "RAW", "{\"levelID\":7}");
    PatchAfter(pastTheEnd, "PK\x01\x02", 42, std::string("\xF0\xFF\x00\x00", 4));
    // Headers intact, the enciphered data changed: the checksum catches it.
    std::string flipped = PathOf("flipped");
    ZipUtil::WriteZipFile(flipped, kPassword, "RAW", std::string(400, 'y'));
    PatchAfter(flipped, "RAW", 20, "\x5A\xA5");

    for (const auto& path : {missing, notZip, truncated, brokenHeader, pastTheEnd, flipped}) {
        try {
            ZipUtil::ReadZipEntry(path, kPassword, "RAW");
            ADD_FAILURE() << path << " was read";
        } catch (const ZipError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST_F(ZipUtilTest, AFailedWriteKeepsThePreviousArchive) {
    std::string path = PathOf("game_config");
    ZipUtil::WriteZipFile(path, kPassword, "RAW", "previous good record");
    // A disk that refuses makes the write fail after it started.
    AtomicFile::SetFaultForTests([](const std::string&) { return true; });
    try {
        ZipUtil::WriteZipFile(path, kPassword, "RAW", "new record");
        ADD_FAILURE() << "written";
    } catch (const ZipError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot write archive (", 0), 0u) << e.what();
    }
    AtomicFile::SetFaultForTests({});
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, kPassword, "RAW")), "previous good record");

    // Neither a stale staging file from an interrupted run nor a link planted under a staging
    // name gets in the way, and the link's target is never written.
    std::ofstream(path + ".tmp") << "half-written junk";
    const std::string outside = (folder.parent_path() / (folder.filename().string() + "_outside")).string();
    fs::create_symlink(outside, path + ".tmp.Ab12Cd");
    ZipUtil::WriteZipFile(path, kPassword, "RAW", "new record");
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, kPassword, "RAW")), "new record");
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_TRUE(fs::is_symlink(path + ".tmp.Ab12Cd"));
}

TEST_F(ZipUtilTest, StandardUnzipReadsOurArchivesAndWeReadItsOwn) {
    // The shell returns 0 only when both tools are found; otherwise the test is skipped and not
    // failed.
    if (std::system("command -v unzip >/dev/null 2>&1 && command -v zip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "zip/unzip not installed";
    std::string ours = PathOf("ours");
    ZipUtil::WriteZipFile(ours, kPassword, "RAW", "{\"levelID\":7}");
    std::string out = PathOf("out.txt");
    // -p sends the entry's bytes to standard output, which the shell redirects into the file read
    // below.
    std::string cmd = "unzip -qq -P '" + kPassword + "' -p '" + ours + "' RAW > '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"levelID\":7}");

    std::string raw = PathOf("RAW");
    std::ofstream(raw) << "made by zip";
    std::string theirs = PathOf("theirs.zip");
    // Changing into the folder first makes zip store the entry as plain RAW. A path in front of it
    // would not be found, since names match exactly.
    cmd = "cd '" + folder.string() + "' && zip -qq -P '" + kPassword + "' theirs.zip RAW";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(theirs, kPassword, "RAW")), "made by zip");
}

// Records saved by earlier versions of the game (first through libzip, then through a writer of
// its own on zlib) and one made by Info-ZIP's zip, kept as files: each must still open, and
// must still refuse another password.
TEST_F(ZipUtilTest, RecordsOfEarlierVersionsAndOtherToolsStillOpen) {
    const std::string expected =
        R"({"totalCoin":1200,"themeID":3,"userName":"Zoë","levels":[3,3,2,3,1,3,3,2,3,3,3,2,3,1,3,3,2,3]})";
    for (const char* name :
         {"record_by_earlier_library.zip", "record_by_earlier_own_writer.zip", "record_by_infozip.zip"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(TESSERA_FIXTURES) + "/content/" + name;
        EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, "fixture-password", "RAW")), expected);
        EXPECT_THROW(ZipUtil::ReadZipEntry(path, "not-the-password", "RAW"), ZipError);
    }
}

TEST_F(ZipUtilTest, OversizedOrUnreadableEntriesAreRefusedBeforeInflating) {
    // One byte over the cap. Zeros compress very well, so the archive on disk stays small.
    const std::string big(ZipUtil::MAX_ENTRY_SIZE + 1, '\0');
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> write;
        const char* problem;
    };
    // The first case is stopped by the size in the header. The second passes that check with its
    // stated 1000 bytes, so the limit has to be enforced again while inflating. The first also
    // shows that the cap belongs to reading: WriteZipFile accepts the oversized text.
    const Case cases[] = {
        {"stated size over the cap",
         [&](const std::string& p) { ZipUtil::WriteZipFile(p, kPassword, "RAW", big); },
         "more than 16777216"},
        {"a stated size that lies",
         [&](const std::string& p) {
             WritePlainArchive(p, big);
             // Only the stated size changes; the data still inflates to 16777217 bytes.
             PatchEntryField(p, 22, 24, 1000, 4);  // uncompressed size
         },
         "inflates past"},
        // Once leaked what the zip library had set up for it.
        {"a compression method we cannot read",
         [&](const std::string& p) {
             WritePlainArchive(p, "{}");
             // The method field is two bytes wide, so a larger width would overwrite its
             // neighbour.
             PatchEntryField(p, 8, 10, 77, 2);  // compression method
         },
         "unsupported compression method 77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = PathOf("game_config");
        c.write(path);
        try {
            ZipUtil::ReadZipEntry(path, kPassword, "RAW");
            ADD_FAILURE() << "read";
        } catch (const ZipError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    // Exactly at the cap is still a record.
    std::string path = PathOf("world_1");
    ZipUtil::WriteZipFile(path, kPassword, "RAW", std::string(ZipUtil::MAX_ENTRY_SIZE, ' '));
    // The limit is inclusive: 16777216 bytes are read, one more is refused.
    EXPECT_EQ(ZipUtil::ReadZipEntry(path, kPassword, "RAW").size(), ZipUtil::MAX_ENTRY_SIZE);
}
