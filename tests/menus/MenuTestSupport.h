#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/KeepObject.h"
#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"
#include "engine/WallClock.h"
#include "menus/MenuController.h"
#include "tests/support/ReadRecord.h"

// A fresh player on the shipped content: temporary data folder, empty settings, the run's
// progress as a process start has it and the wall clock on a fixed day.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.UseTempDataFolder();
        engine::Settings::Load();
        engine::Settings::DeleteAll();
        engine::Log::SetQuiet(true);
        engine::Log::ClearHistory();
        playerProgress.Reset();
        MenuController::FirstTimesLoad = true;
        engine::WallClock::SetSimulatedBase(engine::DateTime(2026, 3, 15, 10, 0, 0));
    }
    void TearDown() override { playerProgress.Reset(); }

    // The record and catalogues as the start-up leaves them.
    void LoadLikeStartUp() {
        playerProgress.InitLocalData();
        auto text = engine::Resources::LoadText("data/worlds");
        ASSERT_TRUE(text);
        playerProgress.gameWorldDataList =
            std::make_shared<GameWorldDataList>(testsupport::ReadRecord<GameWorldDataList>(*text));
        playerProgress.MergeSavedWorlds();
    }

    static GameConfig RecordOnDisk() {
        auto saved = LocalArchive::Load<GameConfig>("game_config", LocalArchive::OnDamage::Drop);
        return saved ? *saved : GameConfig{};
    }

    static bool FileExists(const std::string& name) { return LocalArchive::Exists(name); }

    // The first node of that name in the tree, depth first.
    static engine::Node* Find(engine::Node* from, const std::string& name) {
        if (!from) return nullptr;
        if (from->name == name) return from;
        for (size_t i = 0; i < from->ChildCount(); ++i) {
            if (engine::Node* found = Find(from->Child(i), name)) return found;
        }
        return nullptr;
    }

    // Before the engine: the kept services it tears down point at it.
    PlayerProgress playerProgress;
    engine::TestEngine engine;
};
