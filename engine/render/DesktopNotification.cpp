/*
 * Hands a title and body to notify-send in a child process and returns without waiting for it.
 * Show reaps finished helpers, checks Available, looks the program up on PATH and spawns it, and
 * logs instead when a step fails. Process ids stay in one shared list until Reap finds that the
 * helper has ended.
 */
#include "engine/render/DesktopNotification.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Graphics.h"

extern char** environ;

namespace engine {

namespace {
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

std::optional<std::string> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // By convention an empty PATH entry means the current directory; it is passed over here.
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

// The texts go to the helper as separate arguments, never through a shell: a title with
// quotes or semicolons is only text.
bool Spawn(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    // The pointers borrow the strings' memory, so program and args must outlive the spawn call.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, so anything but 0 is a failure
    // and leaves no child to reap.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    Children().push_back(pid);
    return true;
}
}  // namespace

bool DesktopNotification::Available() {
    Graphics* graphics = Graphics::Current();
    if (!graphics || graphics->Headless()) return false;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    return FindOnPath("notify-send").has_value();
}

bool DesktopNotification::Show(const std::string& title, const std::string& body) {
    Reap();
    if (!Available()) {
        Log::Write("Notification (no desktop service): " + title + " - " + body);
        return false;
    }
    const auto program = FindOnPath("notify-send");
    // The bare "--" ends the options: a title that starts with a dash stays text.
    if (!program || !Spawn(*program, {"--app-name=Tessera", "--", title, body})) {
        Log::Write("Notification could not be handed to notify-send: " + title);
        return false;
    }
    return true;
}

void DesktopNotification::Reap() {
    auto& children = Children();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // WNOHANG gives 0 while the helper runs, which keeps it listed. Its pid once it has ended,
        // or -1 when it cannot be waited for, drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace engine
