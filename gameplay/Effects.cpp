/*
 * Starts or stops the emitters found on a node's direct children, leaving the node itself and
 * deeper descendants alone; null is ignored.
 */
#include "gameplay/Effects.h"

#include "engine/Node.h"
#include "engine/render/ParticleEmitter.h"

void Effects::PlayAll(engine::Node* root, bool play) {
    if (!root) return;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        if (auto* emitter = root->Child(i)->GetComponent<engine::ParticleEmitter>()) {
            if (play)
                emitter->Play();
            else
                emitter->Stop();
        }
    }
}
