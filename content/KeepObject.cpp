/*
 * One node survives scene changes; later copies destroy themselves, and their OnDestroy leaves the
 * first's pointer alone.
 */
#include "content/KeepObject.h"

#include "engine/Node.h"
#include "engine/Scenes.h"

void KeepObject::Awake() {
    if (instance && instance != this) {
        GetNode()->Destroy();
        return;
    }
    instance = this;
    engine::Scenes::Keep(GetNode());
}

void KeepObject::OnDestroy() {
    if (instance == this) instance = nullptr;
}
