#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/DataFolder.h"
#include "engine/InstallLayout.h"
#include "engine/render/Graphics.h"

using namespace engine;

TEST(RendererChoice, AutoTakesTheGpuOnlyWithARenderNodeAndNoSoftwareRasteriser) {
    struct Case {
        RendererMode asked;
        bool node;
        const char* alwaysSoftware;
        const char* gallium;
        RendererMode expected;
    };
    const Case cases[] = {
        {RendererMode::Auto, true, nullptr, nullptr, RendererMode::Gpu},
        {RendererMode::Auto, false, nullptr, nullptr, RendererMode::Software},
        {RendererMode::Auto, true, "1", nullptr, RendererMode::Software},
        {RendererMode::Auto, true, "true", nullptr, RendererMode::Software},
        {RendererMode::Auto, true, "0", nullptr, RendererMode::Gpu},
        {RendererMode::Auto, true, nullptr, "llvmpipe", RendererMode::Software},
        {RendererMode::Auto, true, nullptr, "radeonsi", RendererMode::Gpu},
        // An explicit choice stands whatever the machine has.
        {RendererMode::Gpu, false, "1", nullptr, RendererMode::Gpu},
        {RendererMode::Software, true, nullptr, nullptr, RendererMode::Software},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Graphics::Resolve(c.asked, c.node, c.alwaysSoftware, c.gallium), c.expected)
            << c.node << " " << (c.alwaysSoftware ? c.alwaysSoftware : "-") << " "
            << (c.gallium ? c.gallium : "-");
    }
    EXPECT_EQ(Graphics::ParseRenderer("software"), RendererMode::Software);
    EXPECT_FALSE(Graphics::ParseRenderer("Software").has_value());
}

TEST(DataFolderDefault, FollowsXdgDataHomeThenHome) {
    EXPECT_EQ(DataFolder::DefaultPathFrom("/x/data/", "/home/p"), "/x/data/tessera");
    EXPECT_EQ(DataFolder::DefaultPathFrom("", "/home/p"), "/home/p/.local/share/tessera");
    // A relative XDG_DATA_HOME is not valid and is ignored.
    EXPECT_EQ(DataFolder::DefaultPathFrom("data", "/home/p"), "/home/p/.local/share/tessera");
    EXPECT_EQ(DataFolder::DefaultPathFrom("", ""), "");
}

TEST(InstallLayout, FindsShareTesseraBesideBinOnlyWhenItHoldsOurResources) {
    namespace fs = std::filesystem;
    const fs::path prefix = fs::temp_directory_path() / "tessera-install-layout";
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/tessera");
    EXPECT_EQ(InstallLayout::InstalledResourceDir((prefix / "bin").string()), "");
    std::ofstream(prefix / "share/tessera/themes.json") << "{}";
    EXPECT_EQ(InstallLayout::InstalledResourceDir((prefix / "bin/").string()),
              (prefix / "share/tessera").string());
    EXPECT_EQ(InstallLayout::InstalledResourceDir(""), "");
    fs::remove_all(prefix);
}
