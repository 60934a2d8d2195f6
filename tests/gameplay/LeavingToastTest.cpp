#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "content/Constant.h"
#include "engine/Scenes.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "tests/gameplay/GameSceneFixture.h"
#include "ui_kit/GlobalPopupController.h"
#include "ui_kit/ToastDialog.h"

namespace {
// The fixture's tiles in an order that keeps the next one free; "bbbccc" "aaa" wins with all nine.
constexpr std::pair<int, int> PICKS[] = {{1, 1}, {1, 112}, {1, 116}, {0, 0}, {0, 2},
                                         {0, 4}, {0, 6},   {0, 8},   {0, 10}};
}  // namespace

// News that comes just as the game scene leaves must outlive it: the player reads it over the
// loading card and over the menu that follows, not under the card for a frame.
class LeavingToastTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        global = GlobalPopupController::Create(engine::Scenes::KeptRoot(), false);
        // The menu of a run that has been through it once: it takes the loading card down.
        MenuController::FirstTimesLoad = false;
        engine::Scenes::Register("MainMenu",
                                 [this](engine::Node* root) { MainMenuScene::Build(root, playerProgress); });
    }

    void TearDown() override {
        GameSceneFixture::TearDown();
        MenuController::FirstTimesLoad = true;
    }

    void WinTheLevel() {
        Deal(
            "bbbccc"
            "aaa");
        for (auto [layer, cell] : PICKS) {
            TapTile(layer, cell);
            StepSeconds(0.1);
        }
        StepSeconds(0.5);
        ASSERT_TRUE(Controller()->gameCompleted);
    }

    bool KeptToastShows(const std::string& message) const {
        for (ToastDialog* t : global->Toasts().Live()) {
            if (t->Message() == message) return true;
        }
        return false;
    }

    void Forget(const std::string& resource) const {
        std::filesystem::remove(resourceDir / (resource + ".json"));
    }

    // Once the menu has come, the toast is on the kept layer, stays its two seconds over the
    // menu after the card has gone, and then goes.
    void ExpectSeenOverTheMenu(const std::string& message) {
        for (int i = 0; i < 300 && engine::Scenes::CurrentName() != "MainMenu"; ++i) Step();
        ASSERT_EQ(engine::Scenes::CurrentName(), "MainMenu");
        EXPECT_TRUE(KeptToastShows(message));
        EXPECT_TRUE(Toasts().empty()) << "the menu's own layer holds nothing of the game's";
        StepSeconds(1);
        EXPECT_FALSE(global->IsFullScreenPopupUp());
        EXPECT_TRUE(KeptToastShows(message));
        StepSeconds(2);
        EXPECT_FALSE(KeptToastShows(message));
    }

    GlobalPopupController* global = nullptr;
};

TEST_F(LeavingToastTest, NextWithTheNextWorldsLevelsUnreadableSaysSoOverTheMenu) {
    Forget("data/world_2/levels");
    Open(1, 1);
    WinTheLevel();
    Press("ButtonNext");
    WaitUntilPlaying();
    WinTheLevel();
    Press("ButtonNext");
    ExpectSeenOverTheMenu(Constant::ERROR_NETWORK_NOT_REACHABLE);
}

TEST_F(LeavingToastTest, NextToALevelWhoseMapCannotBeReadSaysSoOverTheMenu) {
    Forget("data/world_1/2");
    Open(1, 1);
    WinTheLevel();
    Press("ButtonNext");
    ExpectSeenOverTheMenu("Oops... This level cannot be opened");
}
