#pragma once

#include "engine/DateTime.h"
#include "engine/Runtime.h"

namespace engine {

class Node;

// A clean engine for one test: simulated clock at 60 fps, wall clock based at
// 2026-01-01 12:00:00, errors rethrown from Step, everything freed at the end.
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
};

}  // namespace engine
