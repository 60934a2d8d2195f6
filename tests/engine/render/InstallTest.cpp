/*
 * Checks start-up decisions that depend on the machine: which renderer to use, where data and
 * resources live, and where the log may write. The first two tests pass the machine's state in as
 * arguments, so they need no GPU and leave the environment alone. The last two build real folders
 * and look at what the calls return or leave on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/DataFolder.h"
#include "engine/InstallLayout.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "tests/support/ScratchFolder.h"

using namespace engine;

TEST(RendererChoice, AutoTakesTheGpuOnlyWithARenderNodeAndNoSoftwareRasteriser) {
    struct Case {
        RendererMode asked;
        bool node;
        const char* alwaysSoftware;
        const char* gallium;
        RendererMode expected;
    };
    // A null string means no value was given. "0" counts as off, so being set is not enough to
    // force Software.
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
    // Matching is case-sensitive, and an unknown word gives an empty optional instead of a default
    // mode.
    EXPECT_FALSE(Graphics::ParseRenderer("Software").has_value());
}

TEST(DataFolderDefault, FollowsXdgDataHomeThenHome) {
    // The trailing slash is not doubled in the result.
    EXPECT_EQ(DataFolder::DefaultPathFrom("/x/data/", "/home/p"), "/x/data/tessera");
    EXPECT_EQ(DataFolder::DefaultPathFrom("", "/home/p"), "/home/p/.local/share/tessera");
    // A relative XDG_DATA_HOME is not valid and is ignored.
    EXPECT_EQ(DataFolder::DefaultPathFrom("data", "/home/p"), "/home/p/.local/share/tessera");
    EXPECT_EQ(DataFolder::DefaultPathFrom("", ""), "");
}

TEST(InstallLayout, FindsShareTesseraBesideBinOnlyWhenItHoldsOurResources) {
    namespace fs = std::filesystem;
    const testsupport::ScratchFolder scratch("install");
    const fs::path& prefix = scratch.Path();
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/tessera");
    // The folder exists but is still empty, so its presence alone does not count.
    EXPECT_EQ(InstallLayout::InstalledResourceDir((prefix / "bin").string()), "");
    std::ofstream(prefix / "share/tessera/themes.json") << "{}";
    // The path ends in a slash, where parent_path() would only strip the slash and stay in bin.
    EXPECT_EQ(InstallLayout::InstalledResourceDir((prefix / "bin/").string()),
              (prefix / "share/tessera").string());
    EXPECT_EQ(InstallLayout::InstalledResourceDir(""), "");
}

TEST(DataFolderFaults, TheLogNeverWritesThroughALinkOutOfTheFolder) {
    namespace fs = std::filesystem;
    const testsupport::ScratchFolder scratch("log_link");
    const fs::path& root = scratch.Path();
    fs::create_directories(root / "data");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside/target.txt") << "theirs\n";
    fs::create_symlink(root / "outside/target.txt", root / "data/log.txt");

    Log::SetFile((root / "data/log.txt").string());
    Log::Write("a line of ours");
    // The log's path is shared by the whole process, so it is reset before the file is read and
    // before other tests run.
    Log::SetFile("");

    std::ifstream outside(root / "outside/target.txt");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(outside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "theirs\n");
    EXPECT_FALSE(fs::is_symlink(root / "data/log.txt"));
    // file_size follows links and would report the target's 7 bytes, so this proves a fresh log
    // only together with the check above.
    EXPECT_GT(fs::file_size(root / "data/log.txt"), 0u);
}
