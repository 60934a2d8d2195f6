/*
 * Checks how scenes are switched: held in the background, asked for in the middle of a frame,
 * refused, or left by an object that is kept. Each test makes a TestEngine, registers builder
 * callbacks under names, loads by name and then steps frames. Counter reports Awake and Update
 * calls through pointers to the test's own ints, which go out of scope before the engine does, so
 * a component must not write through them while it is torn down.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routines.h"
#include "engine/Scenes.h"
#include "engine/TestEngine.h"

using namespace engine;

namespace {

// Both pointers are borrowed. updates must not be null, since Update writes through it unchecked,
// while awakes may be left out.
struct Counter : Component {
    explicit Counter(int* updates, int* awakes = nullptr) : updates_(updates), awakes_(awakes) {}
    void Awake() override {
        if (awakes_) ++*awakes_;
    }
    void Update() override { ++*updates_; }
    int* updates_;
    int* awakes_;
};

}  // namespace

TEST(Scenes, BackgroundLoadHoldsActivationUntilAllowed) {
    TestEngine engine;
    int menuUpdates = 0, menuAwakes = 0;
    Scenes::Register("MainMenu", [&](Node* root) {
        root->CreateChild("controller")->AddComponent<Counter>(&menuUpdates, &menuAwakes);
    });
    Scenes::Register("LoadingScene", [](Node* root) { root->CreateChild("bar"); });
    ASSERT_TRUE(Scenes::Load("LoadingScene"));
    EXPECT_EQ(Scenes::CurrentName(), "LoadingScene");

    auto load = Scenes::LoadAsync("MainMenu");
    ASSERT_NE(load, nullptr);
    // Set before the first Step, because a load that is allowed to activate may do so within a
    // single frame, as the step further down shows.
    load->allowSceneActivation = false;
    EXPECT_TRUE(Runtime::WantsFrames());
    engine.Step(10);
    // Progress stops at 0.9 while activation is held, however many frames pass; 1 is reached only
    // with the switch itself.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(Scenes::CurrentName(), "LoadingScene");
    // Built but asleep: nothing of the menu has run yet.
    EXPECT_EQ(menuAwakes, 0);
    EXPECT_EQ(menuUpdates, 0);

    load->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1);
    EXPECT_EQ(Scenes::CurrentName(), "MainMenu");
    EXPECT_EQ(menuAwakes, 1);
    // Activation comes early enough in the step that the new scene wakes and gets its first Update
    // in that same frame.
    EXPECT_EQ(menuUpdates, 1);
    EXPECT_EQ(Scenes::CurrentRoot()->FindChild("bar"), nullptr);
}

TEST(Scenes, KeptObjectsSurviveSceneChanges) {
    TestEngine engine;
    struct KeepSelf : Component {
        // Takes the node out of the scene's tree while that tree is still being woken, so the walk
        // over the children must cope with one leaving.
        void Awake() override { Scenes::Keep(GetNode()); }
    };
    int panelAwakes = 0, panelUpdates = 0;
    Scenes::Register("A", [&](Node* root) {
        Node* services = root->CreateChild("services");
        services->localPosition = {2, 3};
        services->AddComponent<KeepSelf>();
        // Right after the object that leaves the scene while waking.
        root->CreateChild("panel")->AddComponent<Counter>(&panelUpdates, &panelAwakes);
    });
    Scenes::Register("B", [](Node*) {});
    ASSERT_TRUE(Scenes::Load("A"));
    EXPECT_EQ(panelAwakes, 1);
    Node* services = Scenes::KeptRoot()->FindChild("services");
    ASSERT_NE(services, nullptr);
    int ticks = 0;
    services->AddComponent<Counter>(&ticks);
    // A NodeRef turns false when its node is destroyed; a raw pointer could not be tested after
    // the load.
    NodeRef panel = Scenes::CurrentRoot()->FindChild("panel")->Ref();
    int serviceFrames = 0;
    auto forever = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    };
    Routines::Start(forever(&serviceFrames), services);

    ASSERT_TRUE(Scenes::Load("B"));
    engine.Step(2);
    EXPECT_FALSE(panel);
    EXPECT_EQ(panelUpdates, 0);
    EXPECT_EQ(Scenes::KeptRoot()->FindChild("services"), services);
    EXPECT_EQ(services->WorldPosition(), Vector2(2, 3));
    EXPECT_EQ(ticks, 2);
    // One more than ticks: the routine runs to its first co_await when it is started, then once in
    // each of the two steps.
    EXPECT_EQ(serviceFrames, 3);
}

TEST(Scenes, LoadDuringAFrameSwitchesWhenTheFrameEnds) {
    TestEngine engine;
    struct Switcher : Component {
        void Update() override {
            ++updates;
            Scenes::Load("Next");
        }
        int updates = 0;
    };
    int nextUpdates = 0;
    Scenes::Register("First", [](Node* root) { root->CreateChild("switcher")->AddComponent<Switcher>(); });
    Scenes::Register("Next",
                     [&](Node* root) { root->CreateChild("n")->AddComponent<Counter>(&nextUpdates); });
    Scenes::Load("First");
    engine.Step();
    EXPECT_EQ(Scenes::CurrentName(), "Next");
    // The switch comes after the updates of the frame that asked for it, so the new scene's
    // components first update in the following step.
    EXPECT_EQ(nextUpdates, 0);
    engine.Step();
    EXPECT_EQ(nextUpdates, 1);
}

TEST(Scenes, UnknownOrFailingScenesLeaveTheCurrentOneInPlace) {
    TestEngine engine;
    Log::ClearHistory();
    Scenes::Register("Good", [](Node*) {});
    Scenes::Register("Broken", [](Node*) { throw std::runtime_error("missing panel"); });
    Scenes::Load("Good");
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    EXPECT_EQ(Scenes::LoadAsync("Nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("Nowhere"));

    // Unlike an unknown name, a builder that throws still yields a handle. The failure shows on it
    // after stepping, as done and failed together, and the exception's text goes to the log.
    auto load = Scenes::LoadAsync("Broken");
    engine.Step(3);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(Scenes::CurrentName(), "Good");
    EXPECT_TRUE(Log::Contains("missing panel"));
}
