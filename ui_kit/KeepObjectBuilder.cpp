/*
 * Returns the run's one kept node, building it only when there is none yet or the last one was
 * destroyed. The components are added inside one AwakeBatch, and the sound manager and the global
 * popup layer receive the player's progress on the way.
 */
#include "ui_kit/KeepObjectBuilder.h"

#include "content/KeepObject.h"
#include "content/ResourceManager.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/render/Texture.h"
#include "services/AdManager.h"
#include "services/NativeServices.h"
#include "services/ReviewController.h"
#include "services/SocialSdkController.h"
#include "services/SoundManager.h"
#include "ui_kit/GlobalPopupController.h"

using namespace engine;

Node* KeepObjectBuilder::Create(PlayerProgress& playerProgress, const Options& options) {
    if (KeepObject::instance && KeepObject::instance->GetNode() &&
        !KeepObject::instance->GetNode()->IsDestroyed()) {
        // An existing node is returned as it stands: both arguments are ignored.
        return KeepObject::instance->GetNode();
    }
    Node* node = Scenes::KeptRoot()->CreateChild("KeepObject");
    {
        // Every service registers itself in its Awake, once the whole object exists.
        Node::AwakeBatch batch;
        node->AddComponent<KeepObject>();
        if (!ResourceManager::instance)
            node->AddComponent<ResourceManager>()->pictureLoader = Texture::LoadIfPresent;
        // The address is stored, not a copy, so playerProgress must outlive this node.
        node->AddComponent<SoundManager>()->playerProgress = &playerProgress;
        node->AddComponent<AdManager>();
        node->AddComponent<NativeServices>();
        node->AddComponent<ReviewController>();
        node->AddComponent<SocialSdkController>();
        GlobalPopupController::Create(node, options.loadingScreen, &playerProgress);
    }
    return node;
}
