#pragma once

#include <gtest/gtest.h>

#include "content/PlayerProgress.h"
#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"

// A clean engine with the input dispatcher; taps in reference-canvas units (top-left, y down).
class MenusFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
    }
    void TearDown() override {
        engine::Settings::DeleteKey(engine::Motion::PREF_REDUCED_MOTION);
        engine::EventSystem::Reset();
        engine::Runtime::Reset();
        engine::Log::SetQuiet(false);
    }

    engine::Node* Root() const { return engine::Scenes::CurrentRoot(); }
    void Step(int frames = 1) { engine_.Step(frames); }
    void StepSeconds(double s) { engine_.StepSeconds(s); }
    void Tap(float x, float y) {
        const engine::Vector2 at = engine::Canvas::ReferenceToScreen({x, y});
        engine::EventSystem::PointerDown(-1, at);
        Step();
        engine::EventSystem::PointerUp(-1, at);
        Step();
    }
    void Key(const char* name) {
        engine::EventSystem::Key(name);
        Step();
    }

    // The run's progress the kept services are handed; before the engine, which tears them down.
    PlayerProgress playerProgress;
    engine::TestEngine engine_;
};
