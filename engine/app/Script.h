#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/app/ScriptAction.h"

namespace engine {

// A play script: one action a line, "#" starts a comment.
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | key NAME | screenshot PATH.png | quit
// and the verbs of ScriptVerbs (press, expect-node, expect-count, expect-scene, the scenes' own).
// Read the script after the scenes have registered their verbs.
class Script {
  public:
    // nullopt with "FILE:LINE: reason" for the first bad line.
    static std::optional<std::vector<ScriptAction>> Parse(const std::string& text,
                                                          const std::string& fileName, std::string* error);
    static std::optional<std::vector<ScriptAction>> Load(const std::string& path, std::string* error);
};

}  // namespace engine
