#include "engine/app/CommandLine.h"

#include <charconv>

namespace engine {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T* value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end;
}
}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions* options, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                *error = a + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            options->headless = true;
        } else if (a == "--help" || a == "-h") {
            options->help = true;
        } else if (a == "--data-dir") {
            if (!value(&options->dataDir)) return false;
        } else if (a == "--script") {
            if (!value(&options->scriptPath)) return false;
        } else if (a == "--screenshot-dir") {
            if (!value(&options->screenshotDir)) return false;
        } else if (a == "--scene") {
            if (!value(&options->scene)) return false;
        } else if (a == "--ads") {
            if (!value(&v)) return false;
            if (v != "fill" && v != "nofill" && v != "flaky") {
                *error = "--ads needs fill, nofill or flaky, not \"" + v + "\"";
                return false;
            }
            options->ads = v;
        } else if (a == "--seed") {
            if (!value(&v)) return false;
            uint32_t seed = 0;
            if (!ParseNumber(v, &seed)) {
                *error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            options->seed = seed;
        } else if (a == "--size") {
            if (!value(&v)) return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), &w) ||
                !ParseNumber(v.substr(x + 1), &h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                *error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192), not \"" + v + "\"";
                return false;
            }
            options->width = w;
            options->height = h;
        } else {
            *error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string CommandLine::Usage(const std::string& program) {
    return "usage: " + program +
           " [--data-dir DIR] [--seed N] [--scene NAME] [--size WxH]\n"
           "       [--headless] [--script FILE] [--screenshot-dir DIR] [--ads fill|nofill|flaky]\n"
           "  --data-dir DIR        folder of the player's saved files (default: the user's preference "
           "folder)\n"
           "  --seed N              seed of the shared random generator\n"
           "  --scene NAME          start in this scene\n"
           "  --size WxH            window or off-screen size in pixels (default 540x960)\n"
           "  --headless            no window: off-screen software rendering, simulated clock at 60 fps\n"
           "  --script FILE         play the actions of FILE (wait, tap, drag, key, screenshot, quit)\n"
           "  --screenshot-dir DIR  where relative screenshot paths of the script are written\n"
           "  --ads MODE            the built-in ad network fills every request (fill, the default),\n"
           "                        none (nofill) or fails some (flaky), for this run\n";
}

}  // namespace engine
