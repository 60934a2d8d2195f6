#include "app/SceneRegistry.h"

#include "app/SandboxScene.h"
#include "content/SceneNames.h"
#include "engine/Scenes.h"
#include "gameplay/GameScene.h"
#include "menus/ChapterLevelScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"

void SceneRegistry::RegisterAll() {
    engine::Scenes::Register(SceneNames::LOADING, LoadingScene::Build);
    engine::Scenes::Register(SceneNames::MAINMENU, MainMenuScene::Build);
    engine::Scenes::Register(SceneNames::CHAPTERLEVEL, ChapterLevelScene::Build);
    engine::Scenes::Register(SceneNames::GAMEPLAY, GameScene::Build);
    // The developer test scene.
    engine::Scenes::Register(SandboxScene::NAME, SandboxScene::Build);
}

std::string SceneRegistry::DefaultScene() { return SceneNames::LOADING; }
