/*
 * Gives a test a fresh engine by resetting the shared runtime state on construction and again on
 * destruction, and steps it in fixed frames of 1/60 s. The runtime, clocks, log and data folder
 * are global, so two of these alive at once would disturb each other.
 */
#include "engine/TestEngine.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SaveFailures.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace engine {

TestEngine::TestEngine() {
    Runtime::SetRethrowErrors(false);
    Runtime::Reset();
    SaveFailures::Reset();
    Time::UseSimulatedClock(60);
    WallClock::SetSimulatedBase(DateTime(2026, 1, 1, 12, 0, 0));
    Runtime::SetRethrowErrors(true);
    // The board code's diagnostics land in the log's history, where tests look for them.
    Log::RouteDiagnostics();
}

TestEngine::~TestEngine() {
    // Off before the teardown: an exception leaving a destructor would end the process.
    Runtime::SetRethrowErrors(false);
    Runtime::Reset();
    SaveFailures::Reset();
    Log::RouteDiagnostics(false);
    if (!tempFolder_.empty()) {
        if (previousFolder_.empty()) {
            DataFolder::Reset();
        } else {
            DataFolder::Set(previousFolder_);
        }
        std::error_code ec;
        std::filesystem::remove_all(tempFolder_, ec);
    }
}

std::string TestEngine::UseTempDataFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    // Only the first call notes the previous folder; a later one just drops the earlier temporary
    // folder, so the destructor still restores the original.
    if (tempFolder_.empty()) {
        previousFolder_ = DataFolder::IsResolved() ? DataFolder::Path() : std::string();
    } else {
        std::filesystem::remove_all(tempFolder_, ec);
    }
    // Process id and counter keep names apart: the second call in process 412 gives
    // tessera-test-412-1.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tessera-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir, ec);
    tempFolder_ = dir.string();
    DataFolder::Set(tempFolder_);
    return tempFolder_;
}

Node* TestEngine::Root() const { return Scenes::CurrentRoot(); }

void TestEngine::Step(int frames) const { Runtime::StepFrames(frames, 1.0f / 60.0f); }

void TestEngine::StepSeconds(double seconds) const { Runtime::StepSeconds(seconds, 1.0f / 60.0f); }

}  // namespace engine
