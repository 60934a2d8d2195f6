#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "content/ZipUtil.h"
#include "core/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kPassword = TESSERA_ARCHIVE_PASSWORD;

class ZipUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("tessera_zip_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    static std::string Text(const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    }

    fs::path folder;
};

// An archive with one entry, written by the zip library directly: no password.
void WritePlainArchive(const std::string& path, const std::string& content) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, "RAW", source, 0), 0);
    zip_set_file_compression(archive, 0, ZIP_CM_DEFLATE, 0);
    ASSERT_EQ(zip_close(archive), 0);
}

// Rewrites a little-endian field of the entry's local header and of its central directory
// record: `localOffset` and `centralOffset` are the field's place after each signature.
void PatchEntryField(const std::string& path, size_t localOffset, size_t centralOffset, uint32_t value,
                     size_t width) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto patch = [&](const std::string& signature, size_t offset) {
        size_t at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        for (size_t i = 0; i < width; ++i)
            bytes[at + offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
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
    for (int i = 0; i < 2000; ++i) {
        std::string wrong = "wrong-password-" + std::to_string(i);
        try {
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

    for (const auto& path : {missing, notZip, truncated}) {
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
    EXPECT_THROW(ZipUtil::WriteZipFile(path, kPassword, "RAW", "new record"), ZipError);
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
    if (std::system("command -v unzip >/dev/null 2>&1 && command -v zip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "zip/unzip not installed";
    std::string ours = PathOf("ours");
    ZipUtil::WriteZipFile(ours, kPassword, "RAW", "{\"levelID\":7}");
    std::string out = PathOf("out.txt");
    std::string cmd = "unzip -qq -P '" + kPassword + "' -p '" + ours + "' RAW > '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"levelID\":7}");

    std::string raw = PathOf("RAW");
    std::ofstream(raw) << "made by zip";
    std::string theirs = PathOf("theirs.zip");
    cmd = "cd '" + folder.string() + "' && zip -qq -P '" + kPassword + "' theirs.zip RAW";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(theirs, kPassword, "RAW")), "made by zip");
}

// Records saved by earlier versions came from the zip library: they must still open, and a
// record of ours must open there.
TEST_F(ZipUtilTest, RecordsOfTheZipLibraryReadHereAndOursReadThere) {
    const std::string content = R"({"totalCoin":300,"userName":"Ana"})";
    std::string theirs = PathOf("theirs");
    int error = 0;
    zip_t* archive = zip_open(theirs.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, "RAW", source, ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_set_file_compression(archive, 0, ZIP_CM_DEFLATE, 0), 0);
    ASSERT_EQ(zip_file_set_encryption(archive, 0, ZIP_EM_TRAD_PKWARE, kPassword.c_str()), 0);
    ASSERT_EQ(zip_close(archive), 0);
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(theirs, kPassword, "RAW")), content);
    EXPECT_THROW(ZipUtil::ReadZipEntry(theirs, "not-the-password", "RAW"), ZipError);

    std::string ours = PathOf("ours");
    ZipUtil::WriteZipFile(ours, kPassword, "RAW", content);
    archive = zip_open(ours.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr) << "error " << error;
    zip_set_default_password(archive, kPassword.c_str());
    zip_file_t* file = zip_fopen(archive, "RAW", 0);
    ASSERT_NE(file, nullptr);
    std::string read(content.size() + 8, '\0');
    const zip_int64_t got = zip_fread(file, read.data(), read.size());
    zip_fclose(file);
    zip_discard(archive);
    ASSERT_GE(got, 0);
    read.resize(static_cast<size_t>(got));
    EXPECT_EQ(read, content);
}

TEST_F(ZipUtilTest, OversizedOrUnreadableEntriesAreRefusedBeforeInflating) {
    const std::string big(ZipUtil::MAX_ENTRY_SIZE + 1, '\0');
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> write;
        const char* problem;
    };
    const Case cases[] = {
        {"stated size over the cap",
         [&](const std::string& p) { ZipUtil::WriteZipFile(p, kPassword, "RAW", big); },
         "more than 16777216"},
        {"a stated size that lies",
         [&](const std::string& p) {
             WritePlainArchive(p, big);
             PatchEntryField(p, 22, 24, 1000, 4);  // uncompressed size
         },
         "inflates past"},
        // Once leaked what the zip library had set up for it.
        {"a compression method we cannot read",
         [&](const std::string& p) {
             WritePlainArchive(p, "{}");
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
    EXPECT_EQ(ZipUtil::ReadZipEntry(path, kPassword, "RAW").size(), ZipUtil::MAX_ENTRY_SIZE);
}
