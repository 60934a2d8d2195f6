#pragma once

#include <string>

#include "engine/DateTime.h"
#include "engine/Runtime.h"

namespace engine {

class Node;

// A clean engine for one test: simulated clock at 60 fps, wall clock based at
// 2026-01-01 12:00:00, errors rethrown from Step, everything freed at the end.
// Declare what components write to during OnDestroy before the engine, so it outlives the teardown.
class TestEngine {
  public:
    TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;
    ~TestEngine();

    // The current scene's root.
    Node* Root() const;
    void Step(int frames = 1) const;
    // Frames until at least `seconds` have passed.
    void StepSeconds(double seconds) const;

    // Points the data folder at a new empty temporary folder, removed (and the
    // previous folder restored) when the engine goes. Returns its path.
    std::string UseTempDataFolder();

  private:
    std::string tempFolder_;
    std::string previousFolder_;
};

}  // namespace engine
