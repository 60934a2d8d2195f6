#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

// A fresh player's data folder and an empty resource root per test, the wall clock on a
// fixed simulated day, and the player's progress of the run as a process start has it.
class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // Other checkouts may run the same test at the same moment: the process id keeps them apart.
        root = std::filesystem::temp_directory_path() /
               ("tessera_content_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(root);
        dataDir = root / "data";
        resourceDir = root / "resources";
        std::filesystem::create_directories(resourceDir);
        ASSERT_TRUE(engine::DataFolder::Set(dataDir.string()));
        // Tests after this one in the same process (scene tests reading the shipped art) get the
        // resource root back in TearDown.
        previousResourceRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resourceDir.string());
        engine::Time::Reset();
        engine::Time::UseSimulatedClock(60);
        SetToday(engine::DateTime(2026, 3, 15, 10, 30, 0));
        engine::Log::SetQuiet(true);
        engine::Log::ClearHistory();
        playerProgress.Reset();
    }

    void TearDown() override {
        playerProgress.Reset();
        engine::Time::Reset();
        engine::Resources::SetRoot(previousResourceRoot);
        std::filesystem::remove_all(root);
    }

    static void SetToday(const engine::DateTime& now) { engine::WallClock::SetSimulatedBase(now); }

    // A shipped text resource: name "data/worlds" becomes resources/data/worlds.json.
    void WriteResource(const std::string& name, const std::string& text) const {
        WriteFile(resourceDir / (name + ".json"), text);
    }

    std::filesystem::path DataPath(const std::string& fileName) const { return dataDir / fileName; }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The JSON text inside one of the player's archives.
    std::string ArchiveText(const std::string& fileName) const {
        return LocalArchive::ReadText(DataPath(fileName).string());
    }

    std::filesystem::path root;
    std::filesystem::path dataDir;
    std::filesystem::path resourceDir;
    std::string previousResourceRoot;
    // The run's progress, as the start-up scene would hand it round.
    PlayerProgress playerProgress;
};
