/*
 * Gives a rendering or input test a freshly reset engine that draws through a headless renderer.
 * SetUp clears the shared log, sorting layers and dispatcher before opening the renderer, and
 * TearDown resets shared state so the next test does not inherit it. In between, a test builds
 * nodes under Canvas(), sends pointer events with Down, Move and Up, and advances frames with
 * Step.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"
#include "engine/TextSize.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"

// A clean engine with the headless renderer and the input dispatcher, and helpers
// to feed pointer events in reference-canvas units (top-left origin, y down).
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::ClearHistory();
        engine::SortingLayers::Reset();
        engine::EventSystem::Reset();
        std::string error;
        graphics = engine::Graphics::OpenHeadless(width_, height_, &error);
        ASSERT_TRUE(graphics) << error;
        engine::EventSystem::Install();
    }

    void TearDown() override {
        // A test that tried the players' motion or text choices leaves them as it found them.
        engine::Settings::DeleteKey(engine::Motion::PREF_REDUCED_MOTION);
        engine::Settings::DeleteKey(engine::TextSize::PREF_TEXT_SIZE);
        engine::EventSystem::Reset();
        engine::Runtime::Reset();
        // Released after the dispatcher and runtime resets, so the renderer still exists while
        // those run.
        graphics.reset();
        engine::Log::SetQuiet(false);
    }

    engine::Node* Root() const { return engine::Scenes::CurrentRoot(); }
    // Created on first use under the root current at that moment; later calls return the same node
    // even if Root() has changed since.
    engine::Node* Canvas() {
        if (!canvas_) canvas_ = engine::UiBuilder::AddCanvas(Root());
        return canvas_;
    }
    void Step(int frames = 1) { engine_.Step(frames); }
    void StepSeconds(double seconds) { engine_.StepSeconds(seconds); }

    static engine::Vector2 At(float x, float y) { return engine::Canvas::ReferenceToScreen({x, y}); }
    void Down(float x, float y, int id = -1) { engine::EventSystem::PointerDown(id, At(x, y)); }
    void Move(float x, float y, int id = -1) { engine::EventSystem::PointerMove(id, At(x, y)); }
    void Up(float x, float y, int id = -1) { engine::EventSystem::PointerUp(id, At(x, y)); }
    // Runs one frame with the pointer down and one after its release, so press and release are
    // seen in different frames.
    void Tap(float x, float y) {
        Down(x, y);
        Step();
        Up(x, y);
        Step();
    }

    int width_ = 540;
    int height_ = 960;
    engine::TestEngine engine_;
    std::unique_ptr<engine::Graphics> graphics;

  private:
    engine::Node* canvas_ = nullptr;
};
