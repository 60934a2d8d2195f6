// What the desktop says about motion, as the shell reads it before the player chose.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/DesktopMotion.h"

using engine::DesktopMotion;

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
