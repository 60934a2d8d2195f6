// The data folder as a player's machine may leave it: a folder where a file belongs, links
// pointing out of it, a save that cannot go through. The game plays on from memory, never
// loses what was saved and never writes outside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/ZipUtil.h"
#include "core/AtomicFile.h"
#include "engine/SaveFailures.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/ReadRecord.h"

namespace fs = std::filesystem;

class DataFolderFaultsTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::SaveFailures::Reset();
        outside = root / "outside";
        WriteFile(outside, "not ours");
    }
    void TearDown() override {
        engine::SaveFailures::Reset();
        ContentTest::TearDown();
    }

    void SaveRecord(const GameConfig& config) const {
        ZipUtil::WriteZipFile(DataPath("game_config").string(), Constant::PASSWORD, "RAW",
                              config.ToJsonText());
    }
    GameConfig RecordOnDisk() const {
        return testsupport::ReadRecord<GameConfig>(ArchiveText("game_config"));
    }

    fs::path outside;
};

TEST_F(DataFolderFaultsTest, AFolderWhereTheRecordBelongsIsLeftAloneAndThePlayerPlaysOnFromMemory) {
    fs::create_directories(DataPath("game_config"));
    WriteFile(DataPath("game_config") / "note", "mine");
    playerProgress.InitLocalData();
    ASSERT_TRUE(playerProgress.HasConfig());
    EXPECT_EQ(playerProgress.Config().totalCoin, 300);
    playerProgress.ModifyHint(2);
    EXPECT_EQ(playerProgress.Config().totalHint, 7);
    EXPECT_FALSE(playerProgress.UpdateGameConfig());
    EXPECT_GE(engine::SaveFailures::Reported(), 2);
    EXPECT_EQ(ReadFile(DataPath("game_config") / "note"), "mine");
    EXPECT_FALSE(fs::exists(DataPath("game_config.damaged")));
    EXPECT_FALSE(fs::exists(DataPath("game_config.tmp")));
}

// A disk that refuses the record's writes makes every save of it fail: the saved one stays whole.
TEST_F(DataFolderFaultsTest, AFailedSaveLeavesTheSavedRecordAsItWas) {
    GameConfig saved;
    saved.totalCoin = 999;
    SaveRecord(saved);
    playerProgress.InitLocalData();
    ASSERT_EQ(playerProgress.Config().totalCoin, 999);
    const std::string record = DataPath("game_config").string();
    AtomicFile::SetFaultForTests([&](const std::string& path) { return path == record; });
    playerProgress.Config().totalCoin = 5;
    const int32_t before = engine::SaveFailures::Reported();
    EXPECT_FALSE(playerProgress.UpdateGameConfig());
    AtomicFile::SetFaultForTests({});
    EXPECT_EQ(engine::SaveFailures::Reported(), before + 1);
    EXPECT_EQ(RecordOnDisk().totalCoin, 999);
}

// Links in the folder are never written through: the save replaces a link in the record's place
// by a file of its own, and leaves one under a staging name where it is.
TEST_F(DataFolderFaultsTest, LinksOutOfTheFolderAreNeverWrittenThrough) {
    const char* names[] = {"game_config", "game_config.tmp"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::error_code ec;
        fs::remove(DataPath("game_config"), ec);
        fs::remove(DataPath("game_config.tmp"), ec);
        fs::create_symlink(outside, DataPath(name));
        playerProgress.Config() = GameConfig{};
        playerProgress.Config().totalCoin = 42;
        EXPECT_TRUE(playerProgress.UpdateGameConfig());
        EXPECT_EQ(ReadFile(outside), "not ours");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(DataPath("game_config"))));
        EXPECT_EQ(RecordOnDisk().totalCoin, 42);
        EXPECT_EQ(fs::is_symlink(DataPath("game_config.tmp")), std::string(name) == "game_config.tmp");
    }
    EXPECT_EQ(engine::SaveFailures::Reported(), 0);
}
