/*
 * Checks the services that deal with the device around the game: the daily reminder, the
 * activation log and the store page request. Each test adds one component to a kept node, replaces
 * its outward call with a recording lambda where it has one, and then drives it by pausing,
 * resuming and stepping the engine. Pause state and log history are shared by the whole process,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AppLifecycle.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"
#include "services/NativeServices.h"
#include "services/ReviewController.h"
#include "services/SocialSdkController.h"

using namespace engine;

namespace {
// A file that is missing or cannot be opened gives an empty list, because the first getline
// already fails.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}
}  // namespace

class DeviceServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // One test counts log lines, so lines left by an earlier test would spoil its count.
        Log::ClearHistory();
        AppLifecycle::Reset();
        engine_.UseTempDataFolder();
        kept = Scenes::KeptRoot()->CreateChild("KeepObject");
    }
    void TearDown() override {
        // A test may end while paused; without this reset the next one would begin in the
        // background.
        AppLifecycle::Reset();
        Log::SetQuiet(false);
    }

    TestEngine engine_;
    Node* kept = nullptr;
};

TEST_F(DeviceServicesTest, TheReminderIsKeptAndShownAtItsTimeOnlyWhileTheGameWaitsInTheBackground) {
    std::vector<std::string> shown;
    // Added inactive, so its time can be set before it registers (as the scene would set it).
    kept->SetActive(false);
    auto* native = kept->AddComponent<NativeServices>();
    native->hour = 12;
    native->minute = 1;  // the test clock starts at 12:00:00
    native->notifier = [&](const std::string& title, const std::string&) {
        shown.push_back(title);
        return true;
    };
    kept->SetActive(true);
    // Becoming active must log exactly one line that names the service.
    const auto history = Log::History();
    EXPECT_EQ(
        std::count_if(history.begin(), history.end(),
                      [](const std::string& l) { return l.find("NativeServices") != std::string::npos; }),
        1);
    // Settings are loaded again before the checks, and the default of -1 tells a missing key from
    // a stored 12 or 1.
    Settings::Load();
    EXPECT_EQ(Settings::GetInt(NativeServices::PREF_NOTIFY_HOUR, -1), 12);
    EXPECT_EQ(Settings::GetInt(NativeServices::PREF_NOTIFY_MINUTE, -1), 1);
    EXPECT_EQ(Settings::GetString(NativeServices::PREF_NOTIFY_TITLE), native->notifyTitle);

    // In front of the player, the time passes without a reminder.
    engine_.StepSeconds(120);
    EXPECT_TRUE(shown.empty());
    // The clock stands at 12:02 and the reminder at 12:01, so the next one is a day less 60
    // seconds away: 86,340 seconds, give or take 2.
    EXPECT_NEAR(native->SecondsUntilReminder(), 24 * 3600 - 60, 2);

    native->minute = 4;  // 12:04, a minute and a bit from now
    AppLifecycle::SetPaused(true);
    EXPECT_TRUE(native->ReminderArmed());
    // Steps to one second before the reminder, then two seconds on, which ends one second after
    // it. Measuring from the service's own figure keeps the test independent of the frames already
    // run.
    engine_.StepSeconds(native->SecondsUntilReminder() - 1);
    EXPECT_TRUE(shown.empty());
    engine_.StepSeconds(2);
    EXPECT_EQ(shown.size(), 1u);
    // Back in front: the next day's reminder is off again.
    AppLifecycle::SetPaused(false);
    EXPECT_FALSE(native->ReminderArmed());
}

TEST_F(DeviceServicesTest, EveryStartAndEveryReturnLogsOneActivationAndTheLogStaysSmall) {
    auto* social = kept->AddComponent<SocialSdkController>();
    const std::string path = DataFolder::Join(SocialSdkController::EVENTS_FILE);
    // Adding the component counts as the first activation. Pausing adds no line; only the return
    // does.
    EXPECT_EQ(Lines(path).size(), 1u);
    AppLifecycle::SetPaused(true);
    EXPECT_EQ(Lines(path).size(), 1u);
    AppLifecycle::SetPaused(false);
    // An ASSERT, since the next check reads the second line by index.
    ASSERT_EQ(Lines(path).size(), 2u);
    EXPECT_NE(Lines(path)[1].find("app_activated"), std::string::npos);
    // A second controller does nothing at all.
    Scenes::KeptRoot()->CreateChild("Second")->AddComponent<SocialSdkController>();
    EXPECT_EQ(Lines(path).size(), 2u);

    // Enough activations to press the log against its limit. The file may exceed MAX_LOG_BYTES by
    // 64 bytes at most, and the newest line must survive the trimming.
    for (int i = 0; i < 2000; ++i) social->Activate();
    EXPECT_LE(std::filesystem::file_size(path), SocialSdkController::MAX_LOG_BYTES + 64);
    EXPECT_NE(Lines(path).back().find("app_activated"), std::string::npos);
}

TEST_F(DeviceServicesTest, AReviewRequestOpensTheStorePageOnceAtATime) {
    std::vector<std::string> opened;
    auto* review = kept->AddComponent<ReviewController>();
    review->openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // Both requests come before a frame has run, so the second finds the first still pending and
    // opens nothing.
    ReviewController::RequestReviewGame();
    ReviewController::RequestReviewGame();
    engine_.Step(3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], review->storePageUrl);
    EXPECT_FALSE(review->Requesting());
    // Once the first request is finished a new one is accepted, so the guard holds only while a
    // request is under way.
    ReviewController::RequestReviewGame();
    engine_.Step(3);
    EXPECT_EQ(opened.size(), 2u);

    // The asker hears when nothing opened the page, to tell the player where it is.
    review->openUrl = [](const std::string&) { return false; };
    std::vector<std::pair<bool, std::string>> heard;
    ReviewController::RequestReviewGame(
        [&](bool ok, const std::string& url) { heard.emplace_back(ok, url); });
    engine_.Step(3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].first);
    EXPECT_EQ(heard[0].second, review->storePageUrl);
}
