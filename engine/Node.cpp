/*
 * Builds and runs the scene tree: nodes own their children and components, and points travel
 * between local and world space by recursion along the parent links. Attaching a component, adding
 * a child, activating and reparenting all lead to the same Awake rule: a component awakes once,
 * when its node is active in the hierarchy and no batch is open. Destroy only marks and queues a
 * node; FlushDestroyed later takes it from its parent, which runs its destructor. The batch depth
 * and the queue are shared by all trees and have no lock, so calls belong on one thread.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/Log.h"
#include "engine/Routines.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
// Holds weak references, so a node freed by other means before the flush reads as nullptr there
// and is skipped.
std::vector<NodeRef>& PendingDestroy() {
    static std::vector<NodeRef> pending;
    return pending;
}

// A depth rather than a flag: an Instantiate inside a running builder closes its own batch, and
// Awake must still wait for the outer one.
int gAwakeBatchDepth = 0;

// Counter-clockwise with y pointing up: (2, 0) turned by 90 degrees gives (0, 2), up to rounding.
Vector2 Rotate(Vector2 p, float degrees) {
    if (degrees == 0) return p;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// A zero scale has no inverse; answering 0 keeps infinities and NaN out of the transforms computed
// from it.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

// The error must not be null, since rethrowing is how its type is recovered. Anything not derived
// from std::exception adds no text.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string(": ") + e.what();
    } catch (...) {
        return {};
    }
}
}  // namespace

// Closing a batch awakes nothing by itself; the builder's result still has to go through AddChild
// or AwakePending.
Node::AwakeBatch::AwakeBatch() { ++gAwakeBatchDepth; }
Node::AwakeBatch::~AwakeBatch() { --gAwakeBatchDepth; }

Node::Node(std::string nodeName) : name(std::move(nodeName)), slot_(std::make_shared<Node*>(this)) {}

Node::~Node() {
    // Whatever the teardown asks of this subtree (a routine, a tween) sees it as gone.
    destroyed_ = true;
    // Routines may point at this node's components; they go before anything else.
    Routines::StopOwnedBy(this);
    // Every awoken component is told before any is freed, so an OnDestroy can still find its
    // neighbours. The size is read again on each pass because a handler may attach more.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) continue;
        try {
            c->OnDestroy();
        } catch (...) {
            // Inside a frame the error is counted and, in tests, rethrown when the frame ends;
            // outside one a rethrow would leave this destructor, so it is only written down.
            if (Runtime::InFrame()) {
                Runtime::ReportError("OnDestroy failed on node '" + name + "'", std::current_exception());
            } else {
                Log::Write("OnDestroy failed on node '" + name + "'" + Describe(std::current_exception()));
            }
        }
    }
    // One child at a time, each out of the list before it goes: a child's OnDestroy that
    // looks over its siblings (a tile telling its layer) finds only live ones.
    while (!children_.empty()) {
        std::unique_ptr<Node> child = std::move(children_.front());
        children_.erase(children_.begin());
        // The child's parent_ is still set here, so its OnDestroy can reach this node's
        // components, which are freed only after the loop.
        child.reset();
    }
    components_.clear();
    *slot_ = nullptr;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_ || n->destroyed_) return false;
    }
    return true;
}

// Under an inactive parent this only stores the flag; the components awake later, when the
// parent's own activation walks down to them.
void Node::SetActive(bool active) {
    const bool was = ActiveInHierarchy();
    active_ = active;
    if (!was && ActiveInHierarchy()) AwakePending();
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// The parent link has to be set before AwakePending, which climbs it to decide whether the subtree
// is active.
Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->AwakePending();
    return raw;
}

Node* Node::CreateChild(std::string childName) {
    return AddChild(std::make_unique<Node>(std::move(childName)));
}

// Frees nothing itself: the caller receives ownership, and dropping the result destroys the
// subtree.
std::unique_ptr<Node> Node::RemoveChild(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    return parent_->RemoveChild(this);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!parent_) {
        Log::Write("Node '" + name + "' is the top of its tree and cannot be moved");
        return;
    }
    if (!newParent) newParent = Root();
    if (newParent == parent_) return;
    // Such a move would make the subtree own itself, cut off from the root.
    if (newParent == this || newParent->IsDescendantOf(this)) {
        Log::Write("Node '" + name + "' cannot become a child of itself or of its own child");
        return;
    }
    // World values are read before RemoveChild clears parent_, after which they would equal the
    // local ones.
    const Vector2 worldPos = WorldPosition();
    const Vector2 worldScale = WorldScale();
    const float worldRot = WorldRotation();
    std::unique_ptr<Node> owned = parent_->RemoveChild(this);
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
    if (worldPositionStays) {
        const Vector2 parentScale = newParent->WorldScale();
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y)};
        localRotation = worldRot - newParent->WorldRotation();
        localPosition = newParent->InverseTransformPoint(worldPos);
    }
    // The move may have brought the subtree from an inactive branch into an active one; components
    // already awoken are skipped.
    AwakePending();
}

Node* Node::Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

Node* Node::FindChild(const std::string& childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c.get();
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    const int from = SiblingIndex();
    // The list contains at least this node, so the upper bound is never below 0, as clamp
    // requires.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto first = list.begin();
    if (from < to) {
        // The index is the final position: in A B C D, moving 0 to 2 rotates A B C into B C A; the
        // other branch, moving 3 to 1, gives A D B C.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    if (gAwakeBatchDepth == 0 && ActiveInHierarchy()) {
        // Set before the call, so an Awake that triggers AwakePending on its own node is not
        // entered twice.
        c->awoken_ = true;
        Runtime::Guard("Awake", name, [c] { c->Awake(); });
    }
}

void Node::AwakePending() {
    if (gAwakeBatchDepth > 0 || !ActiveInHierarchy()) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_) continue;
        c->awoken_ = true;
        Runtime::Guard("Awake", name, [c] { c->Awake(); });
        // An Awake may deactivate or destroy its node; the remaining components then stay pending
        // until a later activation.
        if (!ActiveInHierarchy()) return;
    }
    // An Awake may move its node away (a service keeping itself), so walk a snapshot.
    std::vector<NodeRef> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child->Ref());
    for (const NodeRef& ref : children) {
        Node* child = ref.Get();
        // An earlier sibling's Awake may have freed, moved, deactivated or destroyed this child,
        // so each condition is tested just before descending.
        if (child && child->parent_ == this && child->active_ && !child->destroyed_) child->AwakePending();
    }
}

Vector2 Node::TransformPoint(Vector2 local) const {
    // Scale, then rotate, then translate: (1, 0) with scale 2, rotation 90 and position (5, 0)
    // becomes (2, 0), (0, 2), (5, 2).
    Vector2 p = Rotate({local.x * localScale.x, local.y * localScale.y}, localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector2 Node::InverseTransformPoint(Vector2 world) const {
    // Undoes the ancestors first, from the root down, then this node's steps in reverse order; an
    // axis scaled by 0 comes out as 0.
    Vector2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {SafeDivide(p.x, localScale.x), SafeDivide(p.y, localScale.y)};
}

Vector2 Node::WorldPosition() const {
    // A node's own scale and rotation do not move its origin, so the conversion starts at the
    // parent.
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Node::SetWorldPosition(Vector2 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector2 Node::WorldScale() const {
    Vector2 s = localScale;
    for (const Node* n = parent_; n; n = n->parent_) {
        s = {s.x * n->localScale.x, s.y * n->localScale.y};
    }
    return s;
}

// The sum is not wrapped: two nested rotations of 200 degrees give 400.
float Node::WorldRotation() const {
    float r = localRotation;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation;
    return r;
}

void Node::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // The early return above keeps a node from being queued twice. It stays in its parent's child
    // list until the flush.
    PendingDestroy().push_back(Ref());
}

bool Node::IsDestroyed() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->destroyed_) return true;
    }
    return false;
}

void Node::FlushDestroyed() {
    auto& pending = PendingDestroy();
    // OnDestroy handlers may destroy more nodes; those go in the same flush.
    while (!pending.empty()) {
        std::vector<NodeRef> batch;
        // Destructors run below can push to the queue, so the loop walks a private batch instead
        // of a vector that may grow under it.
        batch.swap(pending);
        for (auto& ref : batch) {
            Node* n = ref.Get();
            // The discarded result frees the node here. If its parent was freed earlier in the
            // batch, the reference is already nullptr.
            if (n && n->parent_) n->parent_->RemoveChild(n);
        }
    }
}

size_t Node::PendingDestroyCount() { return PendingDestroy().size(); }

Node* Instantiate(const Template& nodeTemplate, Node* parent) {
    if (!parent || !nodeTemplate) {
        Log::Write("Instantiate: no template or no parent");
        return nullptr;
    }
    std::unique_ptr<Node> built;
    {
        // The scope ends before AddChild, so Awake runs with the whole subtree built and linked to
        // its parent.
        Node::AwakeBatch batch;
        Runtime::Guard("Instantiate", parent->name, [&] { built = nodeTemplate(); });
    }
    if (!built) {
        Log::Write("Instantiate: the template under '" + parent->name + "' built nothing");
        return nullptr;
    }
    return parent->AddChild(std::move(built));
}

}  // namespace engine
