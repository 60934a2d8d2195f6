#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/ZipUtil.h"

namespace fs = std::filesystem;

namespace {

const std::string kPassword = TESSERA_ARCHIVE_PASSWORD;

class ZipUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tessera_zip_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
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
    EXPECT_FALSE(fs::exists(ZipUtil::TempPathFor(path)));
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
    // A folder where the staging file must go makes the write fail after it started.
    fs::create_directory(ZipUtil::TempPathFor(path));
    EXPECT_THROW(ZipUtil::WriteZipFile(path, kPassword, "RAW", "new record"), ZipError);
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, kPassword, "RAW")), "previous good record");

    // A stale staging file from an interrupted run does not get in the way.
    fs::remove(ZipUtil::TempPathFor(path));
    std::ofstream(ZipUtil::TempPathFor(path)) << "half-written junk";
    ZipUtil::WriteZipFile(path, kPassword, "RAW", "new record");
    EXPECT_EQ(Text(ZipUtil::ReadZipEntry(path, kPassword, "RAW")), "new record");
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
