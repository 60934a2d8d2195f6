#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/ui/RectTransform.h"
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
        // When nothing can be loaded the caller gets a default-built GameConfig, so a missing file
        // reads as a record with default values.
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

    // Where a node's box lies on the screen, in pixels, after the last frame's layout.
    static engine::Rect ScreenRectOf(engine::Node* node) {
        const auto* rt = node ? node->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) return {};
        const engine::Rect r = rt->LocalRect();
        const engine::Vector2 a = rt->LocalToScreen({r.x, r.y});
        const engine::Vector2 b = rt->LocalToScreen({r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    // Inside, with a pixel's give for rounding.
    static bool Within(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
               inner.x + inner.width <= outer.x + outer.width + 1 &&
               inner.y + inner.height <= outer.y + outer.height + 1;
    }

    // Before the engine: the kept services it tears down point at it.
    PlayerProgress playerProgress;
    engine::TestEngine engine;
};
