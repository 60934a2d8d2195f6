#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NodeRef.h"

namespace engine {

// One object of the scene: a 2D transform (position, scale, rotation about z in
// degrees, counter-clockwise) relative to its parent, ordered children that it
// owns, components and an active flag.
class Node {
  public:
    explicit Node(std::string name = {});
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    std::string name;
    Vector2 localPosition;
    Vector2 localScale{1, 1};
    float localRotation = 0;

    void SetActive(bool active);
    bool ActiveSelf() const { return active_; }
    // False when this node or an ancestor is inactive or destroyed.
    bool ActiveInHierarchy() const;

    Node* Parent() const { return parent_; }
    // The top of this node's tree (itself when it has no parent).
    Node* Root();

    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string childName);
    // Moves this node under newParent, last among its children (its current parent:
    // nothing changes). nullptr means the top of the current tree. With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Node* newParent, bool worldPositionStays = false);
    // Hands this node's ownership to the caller, leaving its parent.
    std::unique_ptr<Node> Detach();

    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const;
    // A direct child by name, or nullptr.
    Node* FindChild(const std::string& childName) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsDescendantOf(const Node* ancestor) const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* component = owned.get();
        AttachComponent(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }

    // The first component of type T on this node or below it, depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 world);
    // The product of the scales up the tree (rotation is ignored, as for a lossy scale).
    Vector2 WorldScale() const;
    float WorldRotation() const;
    // Local point of this node -> world point.
    Vector2 TransformPoint(Vector2 local) const;
    // World point -> local point of this node.
    Vector2 InverseTransformPoint(Vector2 world) const;

    // The node and its subtree turn inactive at once and are freed when the frame
    // ends (Node::FlushDestroyed). A node without a parent is only marked: its owner frees it.
    void Destroy();
    // True once Destroy was called on this node or an ancestor.
    bool IsDestroyed() const;

    NodeRef Ref() const { return NodeRef(slot_); }

    // Frees every node destroyed since the last flush (the runtime calls it at the end of a frame).
    static void FlushDestroyed();
    static size_t PendingDestroyCount();

    // While a builder runs (a template, a scene), Awake waits until the whole
    // subtree exists, so a component may look up its siblings in Awake.
    class AwakeBatch {
      public:
        AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;
        ~AwakeBatch();
    };

    // Awakes every component of this subtree that sits on an active node and has not been awoken.
    void AwakePending();

  private:
    friend class Runtime;

    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<Node> RemoveChild(Node* child);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    // The runtime's component walk that last stepped this node.
    uint64_t updateWalk_ = 0;
    std::shared_ptr<Node*> slot_;
};

// A template builds a fresh subtree each time it is called.
using Template = std::function<std::unique_ptr<Node>()>;

// Builds the template's subtree under parent and returns its top node (nullptr,
// with a log line, when the template builds nothing or parent is missing).
Node* Instantiate(const Template& nodeTemplate, Node* parent);

}  // namespace engine
