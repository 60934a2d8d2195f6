#include "MenuTestSupport.h"
#include "content/SceneNames.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "menus/ChapterLevelScene.h"
#include "menus/LoadingScene.h"
#include "menus/LoadingSceneController.h"
#include "menus/MainMenuScene.h"
#include "menus/PanelDailyChestController.h"

using engine::Scenes;

namespace {

void RegisterGameScenes() {
    Scenes::Register(SceneNames::LOADING, LoadingScene::Build);
    Scenes::Register(SceneNames::MAINMENU, MainMenuScene::Build);
    Scenes::Register(SceneNames::CHAPTERLEVEL, ChapterLevelScene::Build);
}

}  // namespace

TEST_F(MenuTest, FirstStartLoadsEverythingAndOpensTheMenuOnlyOnceTheBarIsFull) {
    RegisterGameScenes();
    ASSERT_TRUE(Scenes::Load(SceneNames::LOADING));
    auto* loading = engine.Root()->GetComponent<LoadingSceneController>();
    ASSERT_NE(loading, nullptr);

    int lastTask = 0;
    float lastWidth = 0;
    for (int frame = 0; frame < 600 && Scenes::CurrentName() == SceneNames::LOADING; ++frame) {
        lastTask = loading->currentTask;
        lastWidth = loading->panelProgress->Width();
        engine.Step();
    }
    ASSERT_EQ(Scenes::CurrentName(), SceneNames::MAINMENU);
    EXPECT_EQ(lastTask, 4);
    EXPECT_FLOAT_EQ(lastWidth, 760);
    // Two frame waits, 0.55 s of waits and four 0.3 s bar steps.
    EXPECT_NEAR(engine::Time::time(), 1.8, 0.15);

    EXPECT_TRUE(FileExists("game_config"));
    EXPECT_FALSE(FileExists("game_worlds"));
    ASSERT_TRUE(GlobalData::gameWorldDataList);
    EXPECT_FALSE(GlobalData::gameWorldDataList->dataList.empty());
    ASSERT_NE(ResourceManager::instance, nullptr);
    EXPECT_TRUE(ResourceManager::instance->themeBackground);
    EXPECT_FALSE(ResourceManager::instance->arrayTiles.empty());
}

TEST_F(MenuTest, SecondStartUpInOneRunKeepsTheFirstKeptObject) {
    RegisterGameScenes();
    ASSERT_TRUE(Scenes::Load(SceneNames::LOADING));
    engine.Step();
    KeepObject* first = KeepObject::instance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Scenes::Load(SceneNames::LOADING));
    engine.Step(3);
    EXPECT_EQ(KeepObject::instance, first);
    int alive = 0;
    for (size_t i = 0; i < Scenes::KeptRoot()->ChildCount(); ++i) {
        if (Scenes::KeptRoot()->Child(i)->GetComponent<KeepObject>()) ++alive;
    }
    EXPECT_EQ(alive, 1);
}

TEST_F(MenuTest, DailyChestIsOfferedOnEveryVisitUntilCollectedAndAtMostOncePerSecond) {
    RegisterGameScenes();
    LoadLikeStartUp();
    const std::string midnight = GlobalData::gameConfig->askTime;

    auto visitMenu = [&] {
        Scenes::Load(SceneNames::MAINMENU);
        engine.StepSeconds(1.0);
        return engine.Root()->GetComponentInChildren<PanelDailyChestController>();
    };

    PanelDailyChestController* panel = visitMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetNode()->ActiveInHierarchy());
    const std::string offeredAt = RecordOnDisk().askTime;
    EXPECT_NE(offeredAt, midnight);

    // Back within the second: the panel goes for this visit.
    engine.Step();
    EXPECT_EQ(visitMenu(), nullptr);
    EXPECT_EQ(RecordOnDisk().askTime, offeredAt);

    // Closing without collecting leaves the day's chest to be offered again.
    engine.StepSeconds(1.5);
    panel = visitMenu();
    ASSERT_NE(panel, nullptr);
    panel->OnButtonCloseClicked();
    engine.Step();
    EXPECT_FALSE(RecordOnDisk().gainedDaily);

    GlobalData::gameConfig->gainedDaily = true;
    GlobalData::UpdateGameConfig();
    engine.StepSeconds(2);
    EXPECT_EQ(visitMenu(), nullptr);
}
