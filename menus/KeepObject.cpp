/*
 * Builds the kept node with pictures, sound and the popup layer, and holds the run to one
 * KeepObject through the static instance. Create returns the existing node unless it is destroyed.
 */
#include "menus/KeepObject.h"

#include "content/ResourceManager.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "menus/GlobalPopupController.h"
#include "services/SoundManager.h"

using namespace engine;

Node* KeepObject::Create(const Options& options) {
    if (instance && instance->GetNode() && !instance->GetNode()->IsDestroyed()) return instance->GetNode();
    Node* node = Scenes::KeptRoot()->CreateChild("KeepObject");
    {
        Node::AwakeBatch batch;
        instance = node->AddComponent<KeepObject>();
        // A ResourceManager that already exists elsewhere is kept and not doubled.
        if (!ResourceManager::instance) node->AddComponent<ResourceManager>();
        node->AddComponent<SoundManager>();
        GlobalPopupController::Create(node, options.loadingScreen);
    }
    return node;
}

void KeepObject::Awake() {
    if (instance && instance != this) {
        // The start-up scene loaded a second time: the first kept object stays.
        GetNode()->Destroy();
        return;
    }
    instance = this;
}

void KeepObject::OnDestroy() {
    // A duplicate being destroyed leaves the first object's registration alone.
    if (instance == this) instance = nullptr;
}
