#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// One line of a play script. Points are canvas units of the 1080 × 1920 reference
// area from its top-left corner, y down (what a screenshot shows).
struct ScriptAction {
    // Verb: press, the expect lines and the game's own verbs (ScriptVerbs), with their words in args.
    enum class Kind { Wait, Tap, Drag, Key, Screenshot, Quit, Verb };

    Kind kind = Kind::Wait;
    float seconds = 0;
    Vector2 from;
    Vector2 to;
    std::string text;
    std::vector<std::string> args;
    int line = 0;
};

}  // namespace engine
