#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The game executable's command line.
struct AppOptions {
    std::string dataDir;
    std::optional<uint32_t> seed;
    bool headless = false;
    std::string scriptPath;
    // Where relative screenshot paths of a script go (default: the working folder).
    std::string screenshotDir;
    std::string scene;
    int width = 540;
    int height = 960;
    bool help = false;
    bool version = false;
    // "auto", "software" or "gpu"; empty: the stored setting, else auto.
    std::string renderer;
};

}  // namespace engine
