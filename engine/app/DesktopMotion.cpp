/*
 * Finds out whether the desktop wants less motion and hands Motion a function that gives the
 * answer. For KDE, Install reads a settings file at once and the function returns a fixed result.
 * For four other desktops it starts gsettings as a child process, and each call of the function
 * polls that child without blocking until it answers, fails or runs out of time. Where the player
 * has chosen, the desktop is another one or the child cannot start, no function is set.
 */
#include "engine/app/DesktopMotion.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Motion.h"

// POSIX leaves this declaration to the program; it passes our environment on to the child.
extern char** environ;

namespace engine {

namespace {

// The result is a view into s and lives no longer than its text. Line ends are stripped only at
// the back, where gsettings leaves one.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The variable can list several names separated by colons, so "ubuntu:GNOME" must match GNOME;
// hence a search, not a comparison.
bool DesktopIs(std::string_view name) {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return desktop && std::string_view(desktop).find(name) != std::string_view::npos;
}

std::string ConfigHome() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
    return {};
}

// One question to gsettings, read without waiting: the child writes a word and ends.
class GsettingsQuery {
  public:
    bool Start() {
        int fds[2];
        // Non-blocking, so a read from an empty pipe returns at once and ends the drain in Poll.
        // Close-on-exec keeps both ends out of the child, except the copy dup2 makes as its
        // standard output.
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char program[] = "gsettings", verb[] = "get", schema[] = "org.gnome.desktop.interface",
             key[] = "enable-animations";
        char* argv[] = {program, verb, schema, key, nullptr};
        const int failed = posix_spawnp(&pid_, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // posix_spawnp returns the error instead of setting errno, and pid_ may hold anything
        // after a failure. Resetting it tells Poll and Stop there is no child.
        if (failed != 0) {
            close(fds[0]);
            pid_ = -1;
            return false;
        }
        fd_ = fds[0];
        started_ = std::chrono::steady_clock::now();
        return true;
    }

    ~GsettingsQuery() { Stop(); }

    // Nothing while the child has not answered; false (full motion) once it failed or is late.
    std::optional<bool> Poll() {
        // Once the child is reaped the stored answer is repeated.
        if (pid_ < 0) return done_;
        auto drain = [this] {
            char buffer[64];
            ssize_t n;
            while ((n = read(fd_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<size_t>(n));
        };
        drain();
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // What it wrote between the read and its end is still in the pipe.
            drain();
            pid_ = -1;
            close(fd_);
            // The exit status is not looked at: a failed run shows by printing neither true nor
            // false, which counts as full motion.
            done_ = DesktopMotion::FromGsettings(output_).value_or(false);
            return done_;
        }
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        // Tested after waitpid, so a child that has already ended is still heard, even if the
        // first poll comes after 3 seconds.
        if (waited > DesktopMotion::ASK_SECONDS) {
            Log::Write("DesktopMotion: gsettings gave no answer in time; motion stays full");
            Stop();
            done_ = false;
            return done_;
        }
        return std::nullopt;
    }

  private:
    void Stop() {
        // After the child is reaped its pid may belong to another process and fd_ is closed, so
        // neither may be touched again.
        if (pid_ < 0) return;
        kill(pid_, SIGKILL);
        // Reaps the child so no zombie is left; the wait is short because SIGKILL cannot be
        // caught.
        waitpid(pid_, nullptr, 0);
        close(fd_);
        pid_ = -1;
    }

    // Not negative exactly while a started child is unreaped and fd_ is open.
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string output_;
    std::optional<bool> done_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace

std::optional<bool> DesktopMotion::FromGsettings(std::string_view output) {
    const std::string_view word = Trim(output);
    // The setting says whether animations are on and the result whether to reduce them, so the two
    // are opposites.
    if (word == "false") return true;
    if (word == "true") return false;
    return std::nullopt;
}

std::optional<bool> DesktopMotion::FromKdeGlobals(std::string_view text) {
    std::string_view group;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.starts_with('[')) {
            group = line;
            continue;
        }
        // The same key in another group is ignored. Only the start of the line is compared, so
        // "AnimationDurationFactor[$i]=0" is read too.
        if (group != "[KDE]" || !line.starts_with("AnimationDurationFactor")) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string value(Trim(line.substr(eq + 1)));
        char* rest = nullptr;
        const double factor = std::strtod(value.c_str(), &rest);
        // strtod leaves rest at the start when it finds no number. Otherwise "0" gives true and
        // "0.5" gives false.
        if (rest == value.c_str()) return std::nullopt;
        return factor <= 0;
    }
    return std::nullopt;
}

void DesktopMotion::Install() {
    // The player's own choice is the answer; the desktop is not asked.
    if (Motion::Chosen()) return;
    if (DesktopIs("KDE")) {
        std::ifstream in(ConfigHome() + "/kdeglobals");
        std::stringstream text;
        text << in.rdbuf();
        // A missing file reads as empty text, which says nothing and so means full motion.
        const bool reduce = FromKdeGlobals(text.str()).value_or(false);
        Motion::SetDesktopAsk([reduce] { return std::optional<bool>(reduce); });
        return;
    }
    if (!DesktopIs("GNOME") && !DesktopIs("Unity") && !DesktopIs("Budgie") && !DesktopIs("Pantheon")) return;
    // Shared so that copies of the lambda poll one child; when the last is gone, the destructor
    // kills a child still running.
    auto query = std::make_shared<GsettingsQuery>();
    if (!query->Start()) return;
    Motion::SetDesktopAsk([query] { return query->Poll(); });
}

}  // namespace engine
