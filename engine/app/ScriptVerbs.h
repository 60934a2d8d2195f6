#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;

// What running one script line gives: nothing more to do, a tap to play, or the reason
// the script stops there (reported as "FILE:LINE: reason", exit code 1).
struct ScriptOutcome {
    std::string failure;
    // A screen point pressed on this frame and released on the next.
    std::optional<Vector2> tap;
    // With a tap: the same line runs again this many seconds after the release, until it
    // answers Done or Fail (a verb that plays several taps, such as a whole level).
    std::optional<float> again;
    // With again: how much work the verb still sees ahead (tiles left on the board). A line
    // whose work has not gone down for ScriptRunner::MAX_STALLED_RUNS runs in a row fails, and
    // one that gives no figure fails after ScriptRunner::MAX_AGAIN_RUNS runs: no script loops
    // for ever.
    std::optional<int64_t> remaining;

    static ScriptOutcome Done() { return {}; }
    static ScriptOutcome Fail(std::string reason) {
        return {std::move(reason), std::nullopt, std::nullopt, {}};
    }
    static ScriptOutcome Tap(Vector2 screen) { return {{}, screen, std::nullopt, {}}; }
    static ScriptOutcome TapThenAgain(Vector2 screen, float seconds,
                                      std::optional<int64_t> remaining = std::nullopt) {
        return {{}, screen, seconds, remaining};
    }
};

// A script verb of the game's own ("tap-tile LAYER CELL" of the game scene). A scene
// registers its verbs with its scene, before any script is read:
//   ScriptVerbs::Register({.name = "tap-tile", .usage = "tap-tile LAYER CELL", .minArgs = 2,
//                          .maxArgs = 2, .run = [](const auto& args) { ... }});
struct ScriptVerb {
    std::string name;
    // The line as the help and the errors show it.
    std::string usage;
    size_t minArgs = 0;
    size_t maxArgs = 0;
    // Checks the words when the script is read, so a bad line stops the run before it
    // starts: empty when fine, otherwise the reason. Optional.
    std::function<std::string(const std::vector<std::string>& args)> check;
    // Runs the line before the frame it belongs to (the scene is live).
    std::function<ScriptOutcome(const std::vector<std::string>& args)> run;
};

// The verbs beyond wait, tap, drag, key, screenshot and quit: the engine's own
//   press NAME [N]                 taps the centre of the top-most visible UI node of that name,
//                                  or of the Nth visible one in reading order
//   locate NAME [N]                logs "locate NAME at X Y": the screen pixel press would tap
//   expect-node NAME visible|hidden
//   expect-count NAME N            that many visible nodes of that name
//   expect-scene NAME
//   hover X Y                      the mouse moves there with no button held (canvas units)
//   wheel X Y STEPS                the mouse wheel turns there: positive away from the player
// and those the game's scenes register. Keys go by the built-in "key NAME": SDL's names
// with the modifiers in front ("key Left", "key Return", "key Ctrl+Z", "key Shift+Tab").
class ScriptVerbs {
  public:
    // False, with a log line, when the name is taken or the verb has no run function.
    static bool Register(ScriptVerb verb);
    static const ScriptVerb* Find(const std::string& name);
    // Every verb's usage line, the engine's first.
    static std::vector<std::string> Usages();
    // Back to the engine's own verbs (tests).
    static void Reset();

    // The nodes of that name a player sees: visible UI nodes and active world nodes
    // of the current scene and the kept root, UI in drawing order first.
    static std::vector<Node*> VisibleNodes(const std::string& name);
    // Logs "WHAT at X Y" in screen pixels, for a test that taps there from outside the game.
    static void LogLocation(const std::string& what, Vector2 screen);
};

}  // namespace engine
