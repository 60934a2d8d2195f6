#pragma once

#include "engine/Component.h"

// The one object that carries the run's services (resources, ads, sound, device services)
// across scene changes. The start-up scene makes it; a second start-up scene in the same run
// finds the first still in place, and its own copy removes itself with everything on it.
class KeepObject : public engine::Component {
  public:
    static inline KeepObject* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
};
