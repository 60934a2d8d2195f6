/*
 * Loads the first level with the shipped tutorial text and checks that the open tutorial panel
 * holds back play until it is closed, that the saved config records it as learnt while it is still
 * open, and that loading the scene again goes straight to play.
 */
#include "GameSceneFixture.h"
#include "content/LocalArchive.h"
#include "ui_kit/TutorialController.h"

TEST_F(GameSceneFixture, TheFirstLevelOpensTheTutorialOnceAndTheCountdownWaitsForIt) {
    WriteResource("tutorial", ReadFile(std::string(TESSERA_SOURCE_DIR) + "/resources/tutorial.json"));
    std::string error;
    ASSERT_TRUE(GameSelection::SelectLevel(playerProgress, 1, 1, &error)) << error;
    engine::Scenes::Load("GameScene");
    // A fixed number of frames, because WaitUntilPlaying would fail here: IsPlaying stays false
    // until the tutorial is closed.
    for (int i = 0; i < 180; ++i) Step();
    GameController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->panelTutorial->ActiveSelf());
    EXPECT_FALSE(c->IsPlaying());
    auto saved = LocalArchive::Load<GameConfig>("game_config", LocalArchive::OnDamage::Drop);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->learnTutorial);
    EXPECT_FALSE(c->tutorialController->stopTutorial);

    c->OnButtonTutorialCloseClicked();
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_TRUE(c->tutorialController->stopTutorial);

    // Played again: no tutorial this time.
    engine::Scenes::Load("GameScene");
    WaitUntilPlaying();
    EXPECT_FALSE(Controller()->panelTutorial->ActiveSelf());
}
