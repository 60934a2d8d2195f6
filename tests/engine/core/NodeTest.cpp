/*
 * Checks the node tree: placement under moved, turned and scaled parents, sibling order, deferred
 * destruction and the callbacks components get. The tests build nodes under the engine's root,
 * change them, and call Step, which runs Start and Update and frees what was destroyed. Small
 * components defined here record what they saw through pointers to locals of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TestEngine.h"

using namespace engine;

namespace {

bool Near(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

// Writes each callback with the name of its node into one shared list, so a single comparison
// checks both which calls came and in what order across nodes.
struct Probe : Component {
    explicit Probe(std::vector<std::string>* events) : log(events) {}
    void Awake() override { log->push_back("awake " + GetNode()->name); }
    void Start() override { log->push_back("start " + GetNode()->name); }
    void Update() override { log->push_back("update " + GetNode()->name); }
    void OnDestroy() override { log->push_back("destroy " + GetNode()->name); }
    std::vector<std::string>* log;
};

}  // namespace

TEST(Node, WorldTransformRoundTripsThroughRotatedScaledParents) {
    TestEngine engine;
    Node* parent = engine.Root()->CreateChild("parent");
    parent->localPosition = {10, 5};
    parent->localScale = {2, 2};
    parent->localRotation = 90;
    Node* child = parent->CreateChild("child");
    // The parent's transform applies scale, then rotation, then position: (1,0) grows to (2,0),
    // turns to (0,2) and moves by (10,5) to (10,7).
    child->localPosition = {1, 0};

    // 90 degrees counter-clockwise turns +x into +y.
    EXPECT_TRUE(Near(child->WorldPosition(), {10, 7}));
    EXPECT_FLOAT_EQ(child->WorldRotation(), 90);
    EXPECT_TRUE(Near(child->WorldScale(), {2, 2}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint(child->WorldPosition()), child->localPosition));

    // The target is given in world space, so the call has to work back through the parent's
    // position, rotation and scale to find the local position.
    child->SetWorldPosition({0, 0});
    EXPECT_TRUE(Near(child->WorldPosition(), {0, 0}));
}

TEST(Node, ReparentKeepsWorldPlacementOnlyWhenAsked) {
    TestEngine engine;
    Node* a = engine.Root()->CreateChild("a");
    a->localPosition = {3, 0};
    a->localRotation = 30;
    a->localScale = {2, 2};
    Node* b = engine.Root()->CreateChild("b");
    b->localPosition = {-4, 1};
    b->localScale = {0.5f, 0.5f};
    Node* item = a->CreateChild("item");
    item->localPosition = {1, 1};

    const Vector2 world = item->WorldPosition();
    item->SetParent(b, true);
    EXPECT_EQ(item->Parent(), b);
    EXPECT_TRUE(Near(item->WorldPosition(), world));
    EXPECT_NEAR(item->WorldRotation(), 30, 1e-4);
    EXPECT_TRUE(Near(item->WorldScale(), {2, 2}));

    item->SetParent(a, false);
    // To keep a world scale of 2 under b's 0.5, the local scale had become 2 / 0.5 = 4. A move
    // that does not keep the world placement leaves that 4 as it is.
    EXPECT_TRUE(Near(item->localScale, {4, 4}));
    EXPECT_EQ(a->ChildCount(), 1u);
    EXPECT_EQ(b->ChildCount(), 0u);

    // A node under its own child would own itself.
    a->SetParent(item);
    // The call is refused and a stays where it was.
    EXPECT_EQ(a->Parent(), engine.Root());
    // nullptr is the top of the tree; the same parent keeps the order.
    item->SetParent(nullptr, true);
    EXPECT_EQ(item->Parent(), engine.Root());
    // A new parent takes the node as its last child, here after a and b.
    EXPECT_EQ(item->SiblingIndex(), 2);
    a->SetParent(engine.Root());
    EXPECT_EQ(a->SiblingIndex(), 0);
}

TEST(Node, SiblingOrder) {
    TestEngine engine;
    Node* root = engine.Root();
    for (const char* n : {"a", "b", "c", "d"}) root->CreateChild(n);
    auto order = [&] {
        std::string s;
        for (size_t i = 0; i < root->ChildCount(); ++i) s += root->Child(i)->name;
        return s;
    };
    root->Child(0)->SetAsLastSibling();
    EXPECT_EQ(order(), "bcda");
    // The index counts the list without the moved node: taking out a leaves "bcd", and slot 1 of
    // that gives "bacd".
    root->Child(3)->SetSiblingIndex(1);
    EXPECT_EQ(order(), "bacd");
    // An index out of range is clamped to the nearest end: 99 puts b last, and the -5 below puts d
    // first.
    root->Child(0)->SetSiblingIndex(99);
    EXPECT_EQ(order(), "acdb");
    root->Child(2)->SetSiblingIndex(-5);
    EXPECT_EQ(order(), "dacb");
    EXPECT_EQ(root->FindChild("c")->SiblingIndex(), 2);
}

TEST(Node, DestroyIsDeferredButInactiveAtOnce) {
    // Declared before the engine: OnDestroy still writes to it while the engine tears down.
    std::vector<std::string> log;
    TestEngine engine;
    Node* parent = engine.Root()->CreateChild("parent");
    Node* child = parent->CreateChild("child");
    child->AddComponent<Probe>(&log);
    // A NodeRef turns null once its node is freed, so it can be asked after the step, when the raw
    // pointers must no longer be used.
    NodeRef parentRef = parent->Ref();
    NodeRef childRef = child->Ref();

    parent->Destroy();
    // Destroy on the parent marks the whole subtree at once, though the memory stays until the
    // step.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(childRef.Get(), child);

    log.clear();
    engine.Step();
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(engine.Root()->ChildCount(), 0u);
    // Never updated after the destroy, and told once when freed.
    EXPECT_EQ(log, std::vector<std::string>{"destroy child"});
}

TEST(Node, LifecycleAwakeStartUpdate) {
    // Declared before the engine: OnDestroy still writes to it while the engine tears down.
    std::vector<std::string> log;
    TestEngine engine;
    Node* live = engine.Root()->CreateChild("live");
    live->AddComponent<Probe>(&log);
    EXPECT_EQ(log, std::vector<std::string>{"awake live"});

    Node* hidden = engine.Root()->CreateChild("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Probe>(&log);
    Node* off = engine.Root()->CreateChild("off");
    off->AddComponent<Probe>(&log)->enabled = false;
    // "off" was active when its component was added, so its Awake came before enabled was cleared.
    // That line is dropped here.
    log.clear();

    engine.Step(2);
    // Start comes once, right before the first Update. The hidden node and the disabled component
    // get neither.
    EXPECT_EQ(log, (std::vector<std::string>{"start live", "update live", "update live"}));

    log.clear();
    hidden->SetActive(true);
    // Activation brings the held-back Awake at once; Start has to wait for a frame.
    EXPECT_EQ(log, std::vector<std::string>{"awake hidden"});
}

TEST(Node, InstantiateAwakesOnceTheWholeTemplateIsBuilt) {
    TestEngine engine;
    struct Pair : Component {
        // The template adds this component before it creates "part", so the lookup succeeds only
        // if Awake is held back until the template function has returned.
        void Awake() override { sawSibling = GetNode()->FindChild("part") != nullptr; }
        bool sawSibling = false;
    };
    Template tileTemplate = [] {
        auto node = std::make_unique<Node>("tile");
        node->AddComponent<Pair>();
        node->CreateChild("part");
        return node;
    };
    Node* a = Instantiate(tileTemplate, engine.Root());
    // The template function runs again for each call, so the two nodes share nothing.
    Node* b = Instantiate(tileTemplate, engine.Root());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Parent(), engine.Root());
    EXPECT_TRUE(a->GetComponent<Pair>()->sawSibling);
    // A missing parent, or a template that yields no node, gives nullptr.
    EXPECT_EQ(Instantiate(tileTemplate, nullptr), nullptr);
    EXPECT_EQ(Instantiate([] { return std::unique_ptr<Node>(); }, engine.Root()), nullptr);
}

TEST(Node, ANodeBroughtToTheFrontDuringItsUpdateStepsOnceAndSoDoItsSiblings) {
    TestEngine engine;
    struct Counter : Component {
        explicit Counter(int* updates) : updates_(updates) {}
        void Update() override {
            ++*updates_;
            if (toFront) {
                toFront = false;
                // This changes the child list while the engine is walking it. A plain walk by
                // index would skip toast, which slides into slot 0, and meet popup a second time
                // at the end.
                GetNode()->SetAsLastSibling();
            }
        }
        bool toFront = false;
        int* updates_;
    };
    int popup = 0, toast = 0, banner = 0;
    auto* front = engine.Root()->CreateChild("popup")->AddComponent<Counter>(&popup);
    engine.Root()->CreateChild("toast")->AddComponent<Counter>(&toast);
    engine.Root()->CreateChild("banner")->AddComponent<Counter>(&banner);
    engine.Step();
    front->toFront = true;
    engine.Step();
    // Two steps, so exactly two updates for each of the three nodes.
    EXPECT_EQ(popup, 2);
    EXPECT_EQ(toast, 2);
    EXPECT_EQ(banner, 2);
    EXPECT_EQ(engine.Root()->Child(2), front->GetNode());
}

// A tile tells its layer when it goes; the layer looks over the tiles it still has.
TEST(Node, ChildrenFreedWithTheirParentSeeOnlyLiveSiblings) {
    std::vector<std::string> seen;
    TestEngine engine;
    struct Tile : Component {
        explicit Tile(std::vector<std::string>* seen) : seen_(seen) {}
        void OnDestroy() override {
            Node* layer = GetNode()->Parent();
            for (size_t i = 0; i < layer->ChildCount(); ++i) seen_->push_back(layer->Child(i)->name);
            // This holds even for the tree freed further down without a call to Destroy.
            EXPECT_TRUE(GetNode()->IsDestroyed());
        }
        std::vector<std::string>* seen_;
    };
    Node* layer = engine.Root()->CreateChild("layer");
    for (const char* name : {"a", "b", "c"}) layer->CreateChild(name)->AddComponent<Tile>(&seen);
    layer->Destroy();
    engine.Step();
    // The children go in order: a still sees b and c, b sees only c, and c sees nobody.
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "c"}));
    EXPECT_EQ(engine.Root()->ChildCount(), 0u);

    // The same when a scene change frees the whole tree at once.
    Node* again = engine.Root()->CreateChild("layer");
    for (const char* name : {"a", "b"}) again->CreateChild(name)->AddComponent<Tile>(&seen);
    // Detach hands the subtree to the test, so the reset below frees it on the spot instead of at
    // the end of a frame.
    std::unique_ptr<Node> owned = again->Detach();
    seen.clear();
    owned.reset();
    EXPECT_EQ(seen, std::vector<std::string>{"b"});
}

TEST(Node, AnExceptionFromOnDestroyReachesTheLogAndTheTest) {
    TestEngine engine;
    struct Faulty : Component {
        void OnDestroy() override { throw std::runtime_error("tray view lost its slots"); }
    };
    Node* view = engine.Root()->CreateChild("tray");
    view->AddComponent<Faulty>();
    view->Destroy();
    // Empties the history so that the check below can only find the failure of this step.
    Log::ClearHistory();
    EXPECT_THROW(engine.Step(), std::runtime_error);
    EXPECT_TRUE(Log::Contains("OnDestroy failed on node 'tray': tray view lost its slots"));
    // The exception does not keep the node alive: it left the tree all the same.
    EXPECT_EQ(engine.Root()->ChildCount(), 0u);
}
