#include "app/SceneRegistry.h"

#include "app/SandboxScene.h"
#include "engine/Scenes.h"

void SceneRegistry::RegisterAll() { engine::Scenes::Register(SandboxScene::NAME, SandboxScene::Build); }

// The start-up scene takes over once the game's own scenes are registered here.
std::string SceneRegistry::DefaultScene() { return SandboxScene::NAME; }
