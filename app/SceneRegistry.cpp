#include "app/SceneRegistry.h"

#include "app/SandboxScene.h"
#include "content/PlayerProgress.h"
#include "content/SceneNames.h"
#include "engine/Scenes.h"
#include "gameplay/GameScene.h"
#include "menus/ChapterLevelScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "ui_kit/KeepObjectBuilder.h"

namespace {
using ProgressBuilder = void (*)(engine::Node* root, PlayerProgress& playerProgress);

// Whichever scene a run starts in (--scene too), the services of the run are there before it,
// and every scene plays on the run's one progress.
void RegisterWithServices(const std::string& name, ProgressBuilder build, PlayerProgress& playerProgress) {
    engine::Scenes::Register(name, [build, &playerProgress](engine::Node* root) {
        KeepObjectBuilder::Create(playerProgress);
        build(root, playerProgress);
    });
}
}  // namespace

void SceneRegistry::RegisterAll(PlayerProgress& playerProgress) {
    RegisterWithServices(SceneNames::LOADING, LoadingScene::Build, playerProgress);
    RegisterWithServices(SceneNames::MAINMENU, MainMenuScene::Build, playerProgress);
    RegisterWithServices(SceneNames::CHAPTERLEVEL, ChapterLevelScene::Build, playerProgress);
    RegisterWithServices(SceneNames::GAMEPLAY, GameScene::Build, playerProgress);
    // The developer test scene: the services only, no player's progress in it.
    RegisterWithServices(
        SandboxScene::NAME, [](engine::Node* root, PlayerProgress&) { SandboxScene::Build(root); },
        playerProgress);
}

std::string SceneRegistry::DefaultScene() { return SceneNames::LOADING; }
