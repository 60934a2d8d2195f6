#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/DiagnosticLog.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/TestEngine.h"

using namespace engine;

// The board model writes its inconsistencies below the engine; they must reach the game's
// log.txt, not only a terminal nobody reads on a phone.
TEST(DiagnosticLog, LinesFromBelowTheEngineReachTheLogFile) {
    TestEngine engine;
    engine.UseTempDataFolder();
    const std::string path = DataFolder::Join("log.txt");
    Log::SetFile(path);
    Log::SetQuiet(true);
    DiagnosticLog::Write("ERROR HERE - SEARCH NO RESULT!!!");
    Log::SetFile("");
    Log::SetQuiet(false);
    EXPECT_TRUE(Log::Contains("ERROR HERE - SEARCH NO RESULT!!!"));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("ERROR HERE - SEARCH NO RESULT!!!\n"), std::string::npos);
}

// What the game did goes to the log file for a developer, never onto the player's terminal.
TEST(DiagnosticLog, DetailLinesReachTheFileButNotTheTerminal) {
    TestEngine engine;
    engine.UseTempDataFolder();
    const std::string path = DataFolder::Join("log.txt");
    Log::SetFile(path);
    testing::internal::CaptureStderr();
    Log::Detail("SUCCESS UNDO");
    Log::Write("Oops... something the terminal should see");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::SetFile("");
    EXPECT_EQ(terminal, "Oops... something the terminal should see\n");
    EXPECT_TRUE(Log::Contains("SUCCESS UNDO"));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "SUCCESS UNDO\nOops... something the terminal should see\n");
}
