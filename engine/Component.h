#pragma once

#include "engine/Routine.h"

namespace engine {

class Node;

// Behaviour attached to a node. The engine calls Awake once the component sits on
// a node that is active in the hierarchy (at once when added to one, otherwise on
// activation), Start before its first Update, Update every frame while it is
// enabled and its node is active, and OnDestroy when its node is freed (only for
// components that were awoken).
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node* GetNode() const { return node_; }

    // Runs the routine now until its first wait; it stops when this component's
    // node is destroyed.
    RoutineHandle StartRoutine(Routine routine);

    bool enabled = true;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

  private:
    friend class Node;
    friend class Runtime;

    Node* node_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace engine
