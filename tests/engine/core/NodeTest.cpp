#include <gtest/gtest.h>

#include <cmath>

#include "engine/Node.h"
#include "engine/TestEngine.h"

using namespace engine;

namespace {

bool Near(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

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
    child->localPosition = {1, 0};

    // 90 degrees counter-clockwise turns +x into +y.
    EXPECT_TRUE(Near(child->WorldPosition(), {10, 7}));
    EXPECT_FLOAT_EQ(child->WorldRotation(), 90);
    EXPECT_TRUE(Near(child->WorldScale(), {2, 2}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint(child->WorldPosition()), child->localPosition));

    child->SetWorldPosition({0, 0});
    EXPECT_TRUE(Near(child->WorldPosition(), {0, 0}));
}
