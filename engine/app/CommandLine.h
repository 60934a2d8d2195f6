#pragma once

#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

class CommandLine {
  public:
    // False with a one-line reason for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, AppOptions* options, std::string* error);
    static std::string Usage(const std::string& program);
};

}  // namespace engine
