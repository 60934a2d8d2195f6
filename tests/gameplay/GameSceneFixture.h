#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/RTTileMap.h"
#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/BoosterTips.h"
#include "gameplay/GameController.h"
#include "gameplay/GameScene.h"
#include "progress/GameSelection.h"
#include "tests/content/ContentTestSupport.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ToastDialog.h"

// The game scene on the headless engine with the simulated clock, over a world of two small
// levels: nine tiles in two layers, three pictures.
//
//   layer 1:  . [X] .  .  .  .        X covers the first two tiles of layer 0
//   layer 0: [a][b][c][d][e][f]       plus two more free tiles of layer 1 further down
class GameSceneFixture : public ContentTest {
  protected:
    void SetUp() override {
        previousResourceRoot_ = engine::Resources::Root();
        ContentTest::SetUp();
        engine::Log::SetQuiet(true);
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        WriteResource("data/worlds", R"({"dataList":[{"worldID":1,"title":"Orchard","isLocked":false},)"
                                     R"({"worldID":2,"title":"Meadow","isLocked":true}]})");
        WriteResource(
            "data/world_1/levels",
            R"({"dataList":[{"levelID":1,"title":"1","levelReward":{"oneStarCoin":5,"twoStarCoin":10,"threeStarCoin":20}},)"
            R"({"levelID":2,"title":"2","isLocked":true,"levelReward":{"oneStarCoin":5}}]})");
        WriteResource("data/world_2/levels", R"({"dataList":[{"levelID":1,"title":"1","isLocked":true}]})");
        TileMap map;
        CellLayer bottom(0);
        for (int column = 0; column < 12; column += 2) bottom.arrayTile.push_back(*bottom.NewTile(0, column));
        CellLayer top(1);
        for (auto [row, column] : {std::pair{0, 1}, {4, 0}, {4, 4}})
            top.arrayTile.push_back(*top.NewTile(row, column));
        map.AppendLayer(std::move(bottom));
        map.AppendLayer(std::move(top));
        map.totalTile = 9;
        map.totalArt = 3;
        for (const char* name : {"data/world_1/1", "data/world_1/2", "data/world_2/1"})
            WriteResource(name, map.ToJsonText());
        std::string themes = R"({"gameThemes":[)";
        for (int id = 1; id <= 5; ++id) {
            themes += std::string(id > 1 ? "," : "") + R"({"itemID":)" + std::to_string(id) +
                      R"(,"title":"Theme )" + std::to_string(id) + R"(","errorMessage":"Oops... locked )" +
                      std::to_string(id) + R"(","unlockWorld":)" + std::to_string(id) + R"(,"active":)" +
                      (id == 1 ? "true" : "false") + R"(,"isLocked":)" + (id > 3 ? "true" : "false") + "}";
        }
        WriteResource("themes", themes + "]}");
        // The shipped advertising set-up: the house network fills every request.
        WriteResource("adconfig", ReadFile(std::string(TESSERA_SOURCE_DIR) + "/resources/adconfig.json"));
        // A player who has been told about the boosters: a tip's bubble is a timed thing on screen,
        // which the tests of waking and sleeping would see. The tips' own test clears it.
        engine::Settings::SetInt(BoosterTips::PREF_BOOSTER_TIPS, 7);
        engine::Scenes::Register("GameScene",
                                 [this](engine::Node* root) { GameScene::Build(root, playerProgress); });
    }

    void TearDown() override {
        engine::EventSystem::Reset();
        engine::Runtime::Reset();
        ContentTest::TearDown();
        // Other suites of this program read the shipped resources.
        engine::Resources::SetRoot(previousResourceRoot_);
    }

    // Opens the level as a level choice would and plays until the board takes taps.
    void Open(int world = 1, int level = 1) {
        std::string error;
        ASSERT_TRUE(GameSelection::SelectLevel(playerProgress, world, level, &error)) << error;
        engine::Scenes::Load("GameScene");
        WaitUntilPlaying();
    }

    void WaitUntilPlaying() {
        for (int i = 0; i < 300 && !(Controller() && Controller()->IsPlaying()); ++i) Step();
        ASSERT_TRUE(Controller() && Controller()->IsPlaying());
    }

    GameController* Controller() const {
        engine::Node* root = engine::Scenes::CurrentRoot();
        return root ? root->GetComponent<GameController>() : nullptr;
    }
    RTTileMap& Board() const { return *Controller()->gameOnprogress->rtTileMap; }

    // Whether a board is in play. A helper's ASSERT only leaves the helper, so the helpers that
    // touch the board check this first: a scene that did not open fails the test instead of
    // crashing it on a null board.
    bool HasBoard() const {
        return Controller() && Controller()->gameOnprogress && Controller()->gameOnprogress->rtTileMap;
    }

    // Pictures by letter, layer 0's tiles first, then layer 1's, in their stored order.
    void Deal(const std::string& keys) {
        ASSERT_TRUE(HasBoard()) << "no board in play to deal";
        auto tiles = Board().FlatTileMap();
        ASSERT_EQ(tiles.size(), keys.size());
        for (size_t i = 0; i < keys.size(); ++i) tiles[i]->textureKey = keys[i] - 'a';
    }

    void Step(int frames = 1) { engine_.Step(frames); }
    void StepSeconds(double seconds) { engine_.StepSeconds(seconds); }

    // A finger on the centre of the visible part of that tile.
    void TapTile(int layer, int cell) {
        ASSERT_TRUE(HasBoard()) << "no board in play to tap";
        engine::Vector2 at;
        ASSERT_TRUE(Controller()->ScreenPointOfTile(layer, cell, &at)) << layer << "/" << cell;
        TapScreen(at);
    }

    void TapScreen(engine::Vector2 at) {
        engine::EventSystem::PointerDown(-1, at);
        Step();
        engine::EventSystem::PointerUp(-1, at);
        Step();
    }

    // Taps the centre of the topmost active node of that name, as a script's press does.
    void Press(const std::string& name) {
        engine::Node* node = Find(engine::Scenes::CurrentRoot(), name);
        ASSERT_TRUE(node) << "no active node " << name;
        engine::UiSystem::Layout();
        TapScreen(node->GetComponent<engine::RectTransform>()->LocalToScreen({0, 0}));
    }

    static engine::Node* Find(engine::Node* node, const std::string& name) {
        if (!node || !node->ActiveInHierarchy()) return nullptr;
        engine::Node* found = nullptr;
        for (size_t i = 0; i < node->ChildCount(); ++i) {
            if (engine::Node* f = Find(node->Child(i), name)) found = f;
        }
        if (found) return found;
        return node->name == name ? node : nullptr;
    }

    bool IsShown(engine::Node* popup) const { return popup && PopupController::IsPopupOpen(popup); }

    std::string LastToast() const {
        auto all = Toasts();
        return all.empty() ? std::string() : all.back();
    }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        if (!PopupController::keepInstance) return out;
        for (ToastDialog* t : PopupController::keepInstance->Toasts().Live()) out.push_back(t->Message());
        return out;
    }

    int32_t TrayCount() const {
        return HasBoard() ? static_cast<int32_t>(Board().baggedTiles.arrayTiles.size()) : -1;
    }

    std::string previousResourceRoot_;
    engine::TestEngine engine_;
};
