#pragma once

#include <memory>

namespace engine {

class Node;

// A weak handle on a node: Get() turns nullptr once the node has been freed, so
// callbacks and routines that outlive their node can tell instead of crashing.
class NodeRef {
  public:
    NodeRef() = default;

    Node* Get() const { return slot_ ? *slot_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    Node* operator->() const { return Get(); }
    bool operator==(const NodeRef& o) const { return Get() == o.Get(); }

  private:
    friend class Node;
    explicit NodeRef(std::shared_ptr<Node*> slot) : slot_(std::move(slot)) {}

    std::shared_ptr<Node*> slot_;
};

}  // namespace engine
