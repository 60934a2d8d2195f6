/*
 * Checks how settings, the data folder, resource lookup and the log behave against real files,
 * both sound and damaged. The settings and log tests take a temporary data folder from a
 * TestEngine, plant bytes, a link or a pipe there, then load, save or write and compare both the
 * values in memory and the files left on disk. The resource tests point the shared resource root
 * at the fixtures and put it back afterwards. Settings, log history and resource root are shared
 * by the whole process, so each test has to set up its own starting state before it looks at
 * results.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"

using namespace engine;

namespace {

// Reads raw bytes, so comparisons are exact. A file that cannot be opened gives an empty string
// and no error, so a match with non-empty text also shows that the file exists.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = Resources::Root();
        Resources::SetRoot(std::string(TESSERA_FIXTURES) + "/engine/resources");
        // The tests count history lines, so whatever was logged earlier has to go first.
        Log::ClearHistory();
    }
    void TearDown() override { Resources::SetRoot(previous_); }
    std::string previous_;
};

}  // namespace

TEST(Settings, RoundTripThroughTheFileWithDefaultsForTheRest) {
    TestEngine engine;
    const std::string folder = engine.UseTempDataFolder();
    Settings::DeleteAll();
    Settings::SetInt("pref_total_games", 7);
    Settings::SetString("pref_user_name", "Ana \"quoted\" \xC3\xA9");
    Settings::SetInt("pref_gone", 1);
    Settings::DeleteKey("pref_gone");
    ASSERT_TRUE(Settings::Save());
    EXPECT_FALSE(std::filesystem::exists(folder + "/settings.json.tmp"));
    // The deleted key must be missing from the file, quotes are escaped, and the accented letter
    // stays as its two UTF-8 bytes.
    EXPECT_EQ(ReadFile(folder + "/settings.json"),
              "{\"pref_total_games\":7,\"pref_user_name\":\"Ana \\\"quoted\\\" \xC3\xA9\"}");

    // This 99 is never saved. Load has to discard it and bring back the 7, which shows that the
    // values below come from the file.
    Settings::SetInt("pref_total_games", 99);
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("pref_total_games", 0), 7);
    EXPECT_EQ(Settings::GetString("pref_user_name"), "Ana \"quoted\" \xC3\xA9");
    EXPECT_FALSE(Settings::HasKey("pref_gone"));
    EXPECT_EQ(Settings::GetInt("pref_gone", -3), -3);
    // A key of the other kind reads as absent.
    EXPECT_EQ(Settings::GetInt("pref_user_name", 5), 5);
    EXPECT_EQ(Settings::GetString("pref_total_games", "x"), "x");
}

TEST(Settings, ADamagedFileGivesDefaultsAndOneLogLine) {
    TestEngine engine;
    const std::string folder = engine.UseTempDataFolder();
    const std::string damaged = ReadFile(std::string(TESSERA_FIXTURES) + "/engine/damaged_settings.json");
    // A deep file once ran the stack out when the store copied it; a huge number escaped as an exception.
    const std::string files[] = {damaged, std::string(20000, '[') + std::string(20000, ']'),
                                 "{\"pref_total_games\":1e400}", "[1,2]"};
    // Each damaged file is kept under the next free name, so no later save destroys it.
    const std::string kept[] = {"/settings.json.damaged", "/settings.json.damaged.1",
                                "/settings.json.damaged.2", "/settings.json.damaged.3"};
    // Copies from earlier rounds stay in place, so the index also picks the name: the fourth file
    // must end up under ".damaged.3".
    for (size_t i = 0; i < std::size(files); ++i) {
        const std::string& bytes = files[i];
        // Cut to 40 bytes because the second file is 40000 brackets long.
        SCOPED_TRACE(bytes.substr(0, 40));
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before
        // Load runs.
        std::ofstream(folder + "/settings.json", std::ios::binary | std::ios::trunc) << bytes;
        Log::ClearHistory();
        Settings::Load();
        // The third file holds this very key, but 1e400 is beyond the range of a double, and the
        // whole file is then treated as damaged.
        EXPECT_EQ(Settings::GetInt("pref_total_games", 1), 1);
        EXPECT_EQ(Settings::GetString("pref_user_name", "Player"), "Player");
        EXPECT_EQ(Log::History().size(), 1u);
        EXPECT_TRUE(Log::Contains("kept as " + folder + kept[i]));
        EXPECT_EQ(ReadFile(folder + kept[i]), bytes);
    }

    // The next save replaces the damaged file with a good one, even with a name that is not UTF-8.
    Settings::SetInt("pref_total_games", 2);
    Settings::SetString("pref_user_name", "Ana\xff");
    ASSERT_TRUE(Settings::Save());
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("pref_total_games", 0), 2);
    // The lone byte FF is not valid UTF-8 and comes back as EF BF BD, the encoding of the
    // replacement character U+FFFD.
    EXPECT_EQ(Settings::GetString("pref_user_name"), "Ana\xEF\xBF\xBD");

    // With every copy name taken, the damaged file stays as it is and is not written over.
    std::filesystem::create_directories(folder + "/settings.json.damaged.4");
    // The loop used up four copy names and the directory above holds the fifth, so this file has
    // nowhere to go.
    std::ofstream(folder + "/settings.json", std::ios::binary | std::ios::trunc) << damaged;
    Settings::Load();
    Settings::SetInt("pref_total_games", 3);
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(ReadFile(folder + "/settings.json"), damaged);
    // Once the file is out of the way Save works without another Load; the 3 stayed in memory
    // through the refused save.
    std::filesystem::rename(folder + "/settings.json", folder + "/moved away");
    EXPECT_TRUE(Settings::Save());
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("pref_total_games", 0), 3);
}

TEST(Settings, AFolderWithoutAFileStartsEmptyAndSwitchingFoldersRereads) {
    TestEngine engine;
    const std::string first = engine.UseTempDataFolder();
    ASSERT_TRUE(DataFolder::Set(first + "/a"));
    Settings::SetInt("k", 1);
    ASSERT_TRUE(Settings::Save());
    // Nothing calls Load here: changing the folder alone must drop the values of "/a" and, on the
    // way back, read them again.
    ASSERT_TRUE(DataFolder::Set(first + "/b"));
    EXPECT_FALSE(Settings::HasKey("k"));
    ASSERT_TRUE(DataFolder::Set(first + "/a/"));
    EXPECT_EQ(Settings::GetInt("k", 0), 1);
    // The folder was set with a trailing slash; Join must not turn that into "/a//x".
    EXPECT_EQ(DataFolder::Join("x"), first + "/a/x");
}

TEST_F(ResourcesTest, TextByNameWithJsonBeforeTxt) {
    EXPECT_EQ(Resources::LoadText("data/sample"), "{\"worlds\":[1,2]}");
    EXPECT_EQ(Resources::LoadText("data/notes"), "plain notes\n");
    EXPECT_EQ(Resources::LoadText("data/notes.txt"), "plain notes\n");
    EXPECT_TRUE(Resources::Exists("data/sample"));
    EXPECT_TRUE(Resources::Exists("sounds/beep", {".ogg", ".wav"}));
    // There is no .ogg of that name, so the search goes on to the next extension in the list.
    EXPECT_EQ(Resources::ResolvePath("sounds/beep", {".ogg", ".wav"}),
              Resources::Root() + "/sounds/beep.wav");
    // Passing over an extension without a file is not a failure and must not be logged.
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(ResourcesTest, MissingOrEscapingNamesLogOneLineAndGiveNothing) {
    for (const char* name : {"data/world_9/levels", "../engine/resources/data/sample", "/etc/passwd", ""}) {
        Log::ClearHistory();
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_FALSE(Resources::Exists(name)) << name;
        // Two lookups of one name leave one line, not two. This is an ASSERT because the next line
        // reads element 0.
        ASSERT_EQ(Log::History().size(), 1u) << name;
        EXPECT_NE(Log::History()[0].find(std::string("\"") + name + "\""), std::string::npos);
    }
    // A NUL would cut the name short at the file system and open what comes before it.
    const std::string withNul("data/sample\0x", 13);
    // The part before the NUL names a real file, so a lookup cut short there would succeed and the
    // refusal below would not happen.
    ASSERT_TRUE(Resources::LoadText("data/sample"));
    Log::ClearHistory();
    EXPECT_EQ(Resources::LoadText(withNul), std::nullopt);
    EXPECT_FALSE(Resources::Exists(withNul));
    // The NUL is logged as a backslash and a zero, so it stays readable.
    EXPECT_TRUE(Log::Contains("refused resource name \"data/sample\\0x\""));
}

TEST_F(ResourcesTest, FilesOnTheirWayAreArrivingUntilAllArriveThenTheListenersRunInOrder) {
    // Listeners stay for the run: what they fill must outlive the test.
    auto heard = std::make_shared<std::vector<std::string>>();
    Resources::OnArrival([heard] { heard->push_back("first"); });
    // The listener records the arrival state at the moment it runs: "second 0" below means the
    // waiting list was already empty, so a listener may look its files up again.
    Resources::OnArrival([heard] { heard->push_back("second " + std::to_string(Resources::Arriving())); });
    Resources::ExpectLater(
        {"backgrounds/sea.jpg", "tiles/sea/fish.png", "../outside.png", "fonts/fallback/Sans.ttf"});
    struct Case {
        const char* name;
        // A name is matched with each of these appended; with an empty list it must already carry
        // its extension.
        std::vector<std::string> extensions;
        bool arriving;
    };
    for (const Case& c : std::vector<Case>{
             {"backgrounds/sea", {".png", ".jpg"}, true},
             {"backgrounds/sea.jpg", {}, true},
             {"backgrounds/sea", {".png"}, false},  // another kind of file of that name
             {"tiles/sea/fish", {".png", ".jpg"}, true},
             {"tiles/sea/crab", {".png", ".jpg"}, false},
             {"fonts/fallback/Sans", {".ttf", ".otf"}, true},
             {"../outside", {".png"}, false},  // a name that climbs out is never on its way
         }) {
        EXPECT_EQ(Resources::Arriving(c.name, c.extensions), c.arriving) << c.name;
    }
    EXPECT_TRUE(Resources::Arriving());
    EXPECT_TRUE(heard->empty());

    Resources::AllArrived();
    EXPECT_FALSE(Resources::Arriving());
    EXPECT_FALSE(Resources::Arriving("backgrounds/sea", {".jpg"}));
    EXPECT_EQ(*heard, (std::vector<std::string>{"first", "second 0"}));
}

// What may lie under the settings' name in a hostile folder: a pipe is never opened to wait on,
// a file far past any real size is damaged (kept aside, defaults) rather than read whole, and a
// hard link or a pipe under the log's name never takes the log's lines anywhere.
TEST(Settings, PipesAndHugeFilesGiveDefaultsWithoutBlockingOrReadingThemWhole) {
    TestEngine engine;
    const std::string folder = engine.UseTempDataFolder();
    const std::string path = folder + "/settings.json";
    struct Case {
        const char* what;
        // Puts the awkward file under the settings' name. It expects that name to be free, which
        // the end of each round sees to.
        std::function<void()> plant;
        bool keptAside;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, false},
        {"a sparse file of two gigabytes",
         [&] {
             std::ofstream(path) << "{\"pref_total_games\":9";
             // 2ull << 30 is 2147483648 bytes, one more than a signed 32-bit size can hold.
             std::filesystem::resize_file(path, 2ull << 30);
         },
         true},
        {"a valid file past the cap",
         [&] {
             // The padding alone fills the cap and the JSON around it goes past it, so size is the
             // only thing wrong with this file.
             std::ofstream(path) << "{\"pref_total_games\":9,\"pad\":\""
                                 << std::string(Settings::MAX_FILE_BYTES, 'x') << "\"}";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        Settings::Load();
        EXPECT_EQ(Settings::GetInt("pref_total_games", 1), 1);
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), c.keptAside);
        Settings::SetInt("pref_total_games", 2);
        EXPECT_TRUE(Settings::Save());
        // Opening a pipe for reading waits for a writer, so reading the text back also shows that
        // Save put a regular file in its place.
        EXPECT_EQ(ReadFile(path), "{\"pref_total_games\":2}");
        // Both names are cleared for the next round; removing a file that does not exist is no
        // error.
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".damaged");
    }
}

TEST(Log, APipeOrAHardLinkUnderTheLogsNameNeverBlocksNorCarriesLinesOut) {
    TestEngine engine;
    const std::string folder = engine.UseTempDataFolder();
    // This file lies outside the temporary folder, so the test removes it itself; the process id
    // keeps parallel runs apart.
    const std::string path = folder + "/log.txt",
                      outside = folder + "/../outside_" + std::to_string(::getpid());
    std::ofstream(outside) << "not ours\n";
    // Both names now lead to the same data, so a line appended through log.txt would show up in
    // the outside file too.
    std::filesystem::create_hard_link(outside, path);
    Log::SetFile(path);
    Log::Write("first line");
    Log::SetFile("");
    EXPECT_EQ(ReadFile(outside), "not ours\n");
    EXPECT_EQ(ReadFile(path), "first line\n");
    // The link was moved to this name and a new file took its place, which is why log.txt holds
    // nothing but the new line.
    EXPECT_TRUE(std::filesystem::exists(path + ".linked"));

    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // Opening a pipe for writing normally waits until someone reads it, so getting past this line
    // is part of the test.
    Log::SetFile(path);
    Log::Write("not kept");
    Log::SetFile("");
    EXPECT_TRUE(Log::Contains("not kept"));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    std::filesystem::remove(outside);
}
