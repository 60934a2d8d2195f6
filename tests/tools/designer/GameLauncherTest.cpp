/*
 * Checks how the designer hands the map being drawn to the game. PreparePlay stores it in a
 * separate play folder as a game in progress, and PlayArguments points the game at that folder and
 * level. The second test goes through the scene's play button and reads the refusals from the
 * controller's message.
 */
#include <gtest/gtest.h>

#include <string>

#include "DesignerSceneFixture.h"
#include "engine/DataFolder.h"
#include "progress/GameOnProgress.h"
#include "tools/designer/GameLauncher.h"
#include "tools/designer/GenMapController.h"

using namespace engine;

class GameLauncherTest : public DesignerSceneFixture {};

TEST_F(GameLauncherTest, TheMapWaitsInThePlayFolderAsTheFirstLevelsGameInProgress) {
    MapEditorModel model;
    for (int c : {2, 4, 6}) model.Spawn(0, Vector2I{c, 3});
    std::string error;
    ASSERT_TRUE(GameLauncher::PreparePlay(model.BuildTileMap(), &error)) << error;
    // The data folder is shared state, so it must be back in place once the record is written
    // elsewhere.
    EXPECT_EQ(DataFolder::Path(), data) << "the designer's own folder is back";

    auto record = GameOnProgress::Load(GameLauncher::PlayFolder() + "/" +
                                       GameOnProgress::GetFilePath(GameLauncher::WORLD, GameLauncher::LEVEL));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->tileMap.ToJsonText(), model.BuildTileMap().ToJsonText());
    EXPECT_FALSE(record->IsInPlay()) << "a fresh deal is due";
    const auto args = GameLauncher::PlayArguments(false);
    const std::vector<std::string> expected{"--scene", "GameScene", "--world",    "1",
                                            "--level", "1",         "--data-dir", GameLauncher::PlayFolder()};
    EXPECT_EQ(args, expected);
}

TEST_F(GameLauncherTest, PlayRefusesAMapTheGameCannotPlayAndAMissingGame) {
    Open(DesignerScenes::MAP_GENERATOR);
    auto* c = Get<GenMapController>("GenMapController");
    c->model.Spawn(0, Vector2I{0, 0});
    Press("ButtonPlay");
    EXPECT_NE(c->Message().find("cannot play this map"), std::string::npos) << c->Message();
    // With tiles at 0, 2 and 4 the count is three and the map passes, so the next press gets as
    // far as looking for the game.
    c->model.Spawn(0, Vector2I{2, 0});
    c->model.Spawn(0, Vector2I{4, 0});
    DesignerOptions::Current().game = data + "/no_game_here";
    Press("ButtonPlay");
    EXPECT_NE(c->Message().find("the game is not built"), std::string::npos) << c->Message();
}
