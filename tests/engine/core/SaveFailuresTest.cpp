#include "engine/SaveFailures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// A win writes several files; in a read-only folder each fails, and the player hears it once.
TEST(SaveFailures, ThePlayerIsToldOncePerSceneAndOfAFailureFromBeforeAnyoneListened) {
    TestEngine engine;
    int told = 0;
    SaveFailures::Report();  // at start-up, before the popup layer exists
    EXPECT_EQ(SaveFailures::Told(), 0);
    SaveFailures::SetListener([&] { ++told; });
    EXPECT_EQ(told, 1);
    for (int i = 0; i < 4; ++i) SaveFailures::Report();
    EXPECT_EQ(told, 1);

    // The next scene, moments later (the menu after the start-up): the toast still says it.
    Scenes::Register("Level", [](Node*) {});
    ASSERT_TRUE(Scenes::Load("Level"));
    engine.StepSeconds(2);
    SaveFailures::Report();
    EXPECT_EQ(told, 1);
    // Later in that scene, the news is news again; and only once.
    engine.StepSeconds(SaveFailures::QUIET_SECONDS);
    SaveFailures::Report();
    SaveFailures::Report();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(SaveFailures::Reported(), 8);
    engine.StepSeconds(SaveFailures::QUIET_SECONDS + 1);
    SaveFailures::Report();
    EXPECT_EQ(told, 2);
    ASSERT_TRUE(Scenes::Load("Level"));
    SaveFailures::Report();
    EXPECT_EQ(told, 3);

    // Nobody listening (the layer is gone at the end of the run): nothing is called.
    SaveFailures::SetListener({});
    SaveFailures::NewScene();
    engine.StepSeconds(SaveFailures::QUIET_SECONDS + 1);
    SaveFailures::Report();
    EXPECT_EQ(told, 3);
}

// A folder or a link where the settings file belongs: defaults, nothing moved or written
// through the link, and the failed save is reported.
TEST(SaveFailures, SettingsBesideAFolderOrALinkOutOfTheDataFolder) {
    TestEngine engine;
    const fs::path folder = engine.UseTempDataFolder();
    const fs::path outside = folder.parent_path() / (folder.filename().string() + "_outside.json");
    std::ofstream(outside, std::ios::binary) << "{\"pref_user_name\":\"elsewhere\"}";

    fs::create_directory(folder / "settings.json");
    std::ofstream(folder / "settings.json" / "note", std::ios::binary) << "mine";
    Settings::Load();
    EXPECT_EQ(Settings::GetString("pref_user_name", "Joker"), "Joker");
    Settings::SetInt("pref_total_games", 4);
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(SaveFailures::Reported(), 1);
    EXPECT_EQ(ReadFile(folder / "settings.json" / "note"), "mine");
    EXPECT_FALSE(fs::exists(folder / "settings.json.damaged"));

    fs::remove_all(folder / "settings.json");
    fs::create_symlink(outside, folder / "settings.json.tmp");
    EXPECT_TRUE(Settings::Save());
    EXPECT_EQ(ReadFile(outside), "{\"pref_user_name\":\"elsewhere\"}");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "settings.json")));
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("pref_total_games", 0), 4);
    std::error_code ec;
    fs::remove(outside, ec);
}
