// What the desktop says about motion, as the shell reads it before the player chose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Motion.h"
#include "engine/Settings.h"
#include "engine/app/DesktopMotion.h"

using engine::DesktopMotion;

// The answer is turned round: a printed "false" means animations are off, so reduce is true.
// Surrounding blanks are ignored, but an empty, quoted or other text yields nullopt, which is no
// answer rather than a no.
TEST(DesktopMotion, GsettingsAnswersAreReadAsTheyArePrinted) {
    struct Case {
        std::string output;
        std::optional<bool> reduce;
    };
    const Case cases[] = {
        {"false\n", true},
        {"true\n", false},
        {"  false  ", true},
        {"", std::nullopt},
        {"No such schema “org.gnome.desktop.interface”\n", std::nullopt},
        {"'false'", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopMotion::FromGsettings(c.output), c.reduce) << c.output;
}

// Only a factor of 0 asks for less motion; 0.5 is a plain false. Spaces round the equals sign and
// CRLF line ends are accepted, while a value that is no number gives nullopt.
TEST(DesktopMotion, KdeAnimationFactorCountsOnlyInItsGroup) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<bool> reduce;
    };
    const Case cases[] = {
        {"animations off", "[General]\nfoo=1\n[KDE]\nAnimationDurationFactor=0\n", true},
        {"animations slower", "[KDE]\r\nAnimationDurationFactor = 0.5\r\n", false},
        {"another group", "[General]\nAnimationDurationFactor=0\n", std::nullopt},
        {"unreadable value", "[KDE]\nAnimationDurationFactor=fast\n", std::nullopt},
        {"empty file", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopMotion::FromKdeGlobals(c.text), c.reduce) << c.what;
}

namespace {
// A desktop of our own for one test: a GNOME session whose gsettings is the given shell text,
// and no player's choice; everything put back afterwards.
class FakeGnome {
  public:
    explicit FakeGnome(const std::string& gsettings) {
        // The process id keeps test programs running side by side apart. Two of these in one
        // process share the folder, so one must be gone before the next is made.
        dir_ = std::filesystem::temp_directory_path() / ("tessera-gnome-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        if (!gsettings.empty()) {
            const auto program = dir_ / "gsettings";
            // The unnamed stream closes at the end of this statement, so the script is fully
            // written before anything runs it.
            std::ofstream(program) << "#!/bin/sh\n" << gsettings << "\n";
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        // Both values are saved before either is overwritten; afterwards the fakes would be what
        // gets restored.
        Save("PATH");
        Save("XDG_CURRENT_DESKTOP");
        // PATH becomes this folder alone, so a real gsettings on the machine cannot be found, and
        // scripts need full paths for other programs.
        setenv("PATH", dir_.c_str(), 1);
        setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
        engine::Settings::DeleteKey(engine::Motion::PREF_REDUCED_MOTION);
    }
    ~FakeGnome() {
        engine::Motion::SetDesktopAsk({});
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // A variable that was unset is removed again, since an empty value is not the same
                // as none.
                unsetenv(name.c_str());
            }
        }
        // With an error code remove_all reports failure without throwing, which would end the
        // program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    void Save(const char* name) {
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::filesystem::path dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Asks until the desktop's answer has come in (the child is a real process), for at most 5 s.
bool ReducedOnceAnswered() {
    // False means both "not yet" and "no", so this suits only tests expecting true; a real no
    // waits out the whole limit.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!engine::Motion::Reduced() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return engine::Motion::Reduced();
}
}  // namespace

TEST(DesktopMotion, GnomeWithAnimationsOffIsHeardWithoutHoldingTheStartUp) {
    FakeGnome gnome("echo false");
    engine::DesktopMotion::Install();
    EXPECT_TRUE(ReducedOnceAnswered());
}

TEST(DesktopMotion, AGsettingsThatHangsOrIsMissingLeavesFullMotion) {
    {
        // With exec the sleep replaces the shell, so the hanging child is a single process.
        FakeGnome gnome("exec /bin/sleep 30");
        engine::DesktopMotion::Install();
        // Each question returns at once while the child says nothing.
        for (int i = 0; i < 100; ++i) EXPECT_FALSE(engine::Motion::Reduced());
    }
    {
        // Empty text writes no script, so the search through PATH finds no gsettings at all.
        FakeGnome gnome("");
        engine::DesktopMotion::Install();
        EXPECT_FALSE(engine::Motion::Reduced());
    }
}
