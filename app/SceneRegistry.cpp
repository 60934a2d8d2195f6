#include "app/SceneRegistry.h"

#include "app/SandboxScene.h"
#include "content/SceneNames.h"
#include "engine/Scenes.h"
#include "gameplay/GameScene.h"
#include "menus/ChapterLevelScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "ui_kit/KeepObjectBuilder.h"

namespace {
// Whichever scene a run starts in (--scene too), the services of the run are there before it.
void RegisterWithServices(const std::string& name, const engine::Scenes::Builder& build) {
    engine::Scenes::Register(name, [build](engine::Node* root) {
        KeepObjectBuilder::Create();
        build(root);
    });
}
}  // namespace

void SceneRegistry::RegisterAll() {
    RegisterWithServices(SceneNames::LOADING, LoadingScene::Build);
    RegisterWithServices(SceneNames::MAINMENU, MainMenuScene::Build);
    RegisterWithServices(SceneNames::CHAPTERLEVEL, ChapterLevelScene::Build);
    RegisterWithServices(SceneNames::GAMEPLAY, GameScene::Build);
    // The developer test scene.
    RegisterWithServices(SandboxScene::NAME, SandboxScene::Build);
}

std::string SceneRegistry::DefaultScene() { return SceneNames::LOADING; }
