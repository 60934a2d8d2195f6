/*
 * Runs AdManager against three house networks whose fill results the test controls, with time
 * moved forward by stepping the engine. A test sets up entries and networks through Start, starts
 * a video through Show, and reads the answers collected in results. Since the networks read fills
 * and flakyFails through callbacks, a test can change the outcome in the middle of a scenario.
 * Comparing the whole results vector checks both the value of an answer and that it came just
 * once. The last test stands apart and checks which source decides the fill mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TestEngine.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "services/AdController.h"
#include "services/AdFill.h"
#include "services/AdManager.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseVideoPanel.h"
#include "services/NativeAdDataSource.h"

using namespace engine;

namespace {
AdConfig Entry(const std::string& provider, int32_t kind) { return AdConfig{provider, kind, "", ""}; }
}  // namespace

class AdManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine_.UseTempDataFolder();
        node = Scenes::KeptRoot()->CreateChild("KeepObject");
        ads = node->AddComponent<AdManager>();
    }
    void TearDown() override { Log::SetQuiet(false); }

    // The house network behind each key, each with its own fill, and the given configuration.
    void Start(std::vector<AdConfig> entries) {
        AdConfigs configs;
        configs.listAdConfig = std::move(entries);
        ads->SetConfig(configs);
        std::vector<std::unique_ptr<AdNetwork>> networks;
        // The order matters: index i ties a key to fills[i] and house_[i], so fills[1] steers the
        // network behind ADPROVIDER_NET2.
        const std::string keys[] = {AdManager::ADPROVIDER_NET1(), AdManager::ADPROVIDER_NET2(),
                                    AdManager::ADPROVIDER_NET3()};
        for (int i = 0; i < 3; ++i) {
            auto house = std::make_unique<HouseAdNetwork>(keys[i], i == 0, node);
            // Reads fills[i] at each call and not a copy taken here, so a change made after Start
            // counts from the next time the network asks.
            house->fill = [this, i] { return fills[i]; };
            house->flakyFails = [this](int) { return flakyFails; };
            // The raw pointer is taken before the move: the manager's list owns the network
            // afterwards, and house_ only observes it.
            house_[i] = house.get();
            networks.push_back(std::move(house));
        }
        ads->SetNetworks(std::move(networks));
        engine_.StepSeconds(1);  // started and loaded
    }
    // The panel of the first network that is showing one, or null when none is. Before Start the
    // house_ entries are null and are skipped.
    HouseVideoPanel* Video() const {
        for (HouseAdNetwork* h : house_) {
            if (h && h->Showing()) return h->Showing();
        }
        return nullptr;
    }
    // Starts a rewarded video and leaves it running; its answer lands in results later. A failed
    // ASSERT here returns from this helper only, so the calling test carries on after it.
    void Show() {
        const AdConfig* config = ads->AdAvailable(AdManager::ADKIND_REWARD);
        ASSERT_NE(config, nullptr);
        ads->ShowRewardAd(*config, [this](bool earned) { results.push_back(earned); });
        ASSERT_NE(Video(), nullptr);
    }

    TestEngine engine_;
    Node* node = nullptr;
    AdManager* ads = nullptr;
    AdFill fills[3] = {AdFill::Fill, AdFill::Fill, AdFill::Fill};
    bool flakyFails = false;
    HouseAdNetwork* house_[3] = {};
    std::vector<bool> results;
};

TEST_F(AdManagerTest, TheRewardIsEarnedOnlyAtTheEndOfTheCountdownAndOnlyOnce) {
    Start({Entry(AdManager::ADPROVIDER_NET1(), AdManager::ADKIND_REWARD)});
    Show();
    EXPECT_TRUE(ads->IsShowingVideo());
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD), nullptr);  // one video at a time
    // Stops 0.1 seconds short of the end: no answer yet, and the panel still reads 1 because the
    // seconds left are rounded up. The next 0.2 seconds go 0.1 past the end and bring the reward.
    engine_.StepSeconds(HouseVideoPanel::COUNTDOWN_SECONDS - 0.1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Video()->SecondsLeft(), 1);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    // Closing a video whose reward is already earned must not add a second answer, neither another
    // true nor a false.
    Video()->OnButtonCloseAdClicked();
    engine_.Step();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(ads->IsShowingVideo());
    // The shown video is used up, so another is on offer only after a fresh load.
    engine_.StepSeconds(HouseAdNetwork::LOAD_SECONDS + 0.1);
    EXPECT_NE(ads->AdAvailable(AdManager::ADKIND_REWARD), nullptr);
}

TEST_F(AdManagerTest, ClosingEarlyEarnsNothingAndTheCloseButtonComesAfterAMoment) {
    Start({Entry(AdManager::ADPROVIDER_NET2(), AdManager::ADKIND_REWARD)});
    Show();
    engine_.StepSeconds(0.5);
    Video()->OnKey("Escape");  // too early: the back key cannot skip yet
    EXPECT_NE(Video(), nullptr);
    // Now 1.5 seconds into the video, the same key closes it, and the unfinished countdown answers
    // false.
    engine_.StepSeconds(1);
    Video()->OnKey("Escape");
    engine_.Step();
    EXPECT_EQ(results, std::vector<bool>{false});
    // Lets the time of a full countdown pass after the close, to show that no late reward follows.
    engine_.StepSeconds(HouseVideoPanel::COUNTDOWN_SECONDS);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdManagerTest, AFailureDuringTheVideoAnswersFalseOnceAndTheNextOneLoads) {
    Start({Entry(AdManager::ADPROVIDER_NET3(), AdManager::ADKIND_REWARD)});
    // Set after Start, so the first load has already succeeded and only the show itself meets the
    // flaky mode.
    fills[2] = AdFill::Flaky;
    flakyFails = true;  // the show breaks off
    Show();
    // Switched back once the video is up, so that the load following the failure can succeed.
    flakyFails = false;
    engine_.StepSeconds(2 + HouseVideoPanel::FAILURE_SECONDS + 0.1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Video(), nullptr);
    // A whole countdown more must bring no second answer; it also gives the next video time to
    // load.
    engine_.StepSeconds(HouseVideoPanel::COUNTDOWN_SECONDS);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_NE(ads->AdAvailable(AdManager::ADKIND_REWARD), nullptr);
}

TEST_F(AdManagerTest, NoFillFindsNothingThenRestsUntilSomebodyAsksAgain) {
    // Set before Start, so that even the first load comes back empty.
    fills[0] = fills[1] = fills[2] = AdFill::NoFill;
    Start({Entry(AdManager::ADPROVIDER_NET1(), AdManager::ADKIND_REWARD),
           Entry(AdManager::ADPROVIDER_NET1(), AdManager::ADKIND_NATIVE)});
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD), nullptr);
    // With nothing to show, the call returns false and the callback is not run; results is still
    // empty after all the retries below.
    EXPECT_FALSE(AdController::ShowRewardVideo([this](bool e) { results.push_back(e); }));
    // A few retries, then no timer is left: an idle screen with no fill costs no frames.
    engine_.StepSeconds((AdManager::RETRY_SECONDS + HouseAdNetwork::LOAD_SECONDS) *
                        (AdManager::MAX_RETRIES + 1));
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    // A negative value means that no frame is wanted at all, where zero or more would be a time to
    // wait.
    EXPECT_LT(Runtime::SecondsUntilFrameNeeded(), 0);
    EXPECT_TRUE(results.empty());
    // Fill is back: the next ask wakes the network, and a moment later there is a video.
    fills[0] = AdFill::Fill;
    // This ask still gets null, as it only sets the load going; the answer changes once
    // LOAD_SECONDS have passed.
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD), nullptr);
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_NATIVE), nullptr);
    engine_.StepSeconds(HouseAdNetwork::LOAD_SECONDS + 0.1);
    EXPECT_NE(ads->AdAvailable(AdManager::ADKIND_REWARD), nullptr);
    EXPECT_NE(ads->AdAvailable(AdManager::ADKIND_NATIVE), nullptr);
}

TEST_F(AdManagerTest, EntriesAreTriedInOrderAndOnlyNetworkOneServesNative) {
    // Network 2 comes first in the list but has nothing at the start, so the choice has to move on
    // to a later entry.
    fills[1] = AdFill::NoFill;
    Start({Entry(AdManager::ADPROVIDER_NET2(), AdManager::ADKIND_NATIVE),
           Entry(AdManager::ADPROVIDER_NET2(), AdManager::ADKIND_REWARD),
           Entry(AdManager::ADPROVIDER_NET1(), AdManager::ADKIND_REWARD),
           Entry("unknown", AdManager::ADKIND_REWARD)});
    // Network 2 has nothing: network 1's entry.
    const AdConfig* reward = ads->AdAvailable(AdManager::ADKIND_REWARD);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->adProvider, AdManager::ADPROVIDER_NET1());
    // Both ready: the first in the list.
    fills[1] = AdFill::Fill;
    // Long enough for network 2 to reach its next retry and finish the load that follows it.
    engine_.StepSeconds(AdManager::RETRY_SECONDS + HouseAdNetwork::LOAD_SECONDS + 0.1);
    reward = ads->AdAvailable(AdManager::ADKIND_REWARD);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->adProvider, AdManager::ADPROVIDER_NET2());
    // Network 2 has fill by now, but the only native entry names it and it serves no native ads.
    // Banner has no entry at all.
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_NATIVE), nullptr);
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_BANNER), nullptr);
}

TEST_F(AdManagerTest, ANativePanelIsFilledAndARefreshEmptiesTheSlotUntilTheNextLoad) {
    Start({Entry(AdManager::ADPROVIDER_NET1(), AdManager::ADKIND_NATIVE)});
    Node* canvas = UiBuilder::AddCanvas(engine_.Root());
    NativeAdDataSource* panel = NativeAdDataSource::Build(canvas, {0.5f, 0.5f}, {0, 0}, {900, 300});
    auto* card = panel->GetNode()->GetComponent<Image>();
    // A frame has to pass before the card's state is checked, here and again after the panel is
    // filled.
    engine_.Step();
    EXPECT_FALSE(panel->Filled());
    EXPECT_FALSE(card->enabled) << "no empty card while nothing fills it";
    EXPECT_TRUE(AdController::ShowNativeAd(panel));
    engine_.Step();
    EXPECT_TRUE(card->enabled);
    EXPECT_FALSE(panel->lbHeadline->text.empty());
    EXPECT_TRUE(panel->btnCallToAction->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->imgAdChoice->GetNode()->ActiveSelf());

    ads->RefreshNativeAd();
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_NATIVE), nullptr);
    // Half the load time leaves the slot empty; with the full one added, 1.5 load times have
    // passed and the next ad is there.
    engine_.StepSeconds(HouseAdNetwork::LOAD_SECONDS / 2);
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_NATIVE), nullptr);
    engine_.StepSeconds(HouseAdNetwork::LOAD_SECONDS);
    EXPECT_NE(ads->AdAvailable(AdManager::ADKIND_NATIVE), nullptr);
}

// Start is not called, so the manager has no networks from the test: first an empty configuration,
// then one with a native entry only. Both must refuse without running the callback.
TEST_F(AdManagerTest, WithoutRewardedEntriesOrAConfigurationThereIsNeverAVideo) {
    for (const std::vector<AdConfig>& entries :
         {std::vector<AdConfig>{},
          std::vector<AdConfig>{Entry(AdManager::ADPROVIDER_NET1(), AdManager::ADKIND_NATIVE)}}) {
        ads->SetConfig(AdConfigs{entries});
        engine_.StepSeconds(1);
        EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD), nullptr);
        EXPECT_FALSE(AdController::ShowRewardVideo([this](bool e) { results.push_back(e); }));
    }
    EXPECT_TRUE(results.empty());
}

TEST(AdFillModeTest, TheCommandLineBeatsTheStoredChoiceWhichBeatsTheDefault) {
    TestEngine engine;
    engine.UseTempDataFolder();
    Log::SetQuiet(true);
    // The override outlives a single call, so it is cleared before the default is read, and
    // cleared again below before the unknown word is tried.
    AdFillMode::SetOverride(std::nullopt);
    EXPECT_EQ(AdFillMode::Current(), AdFill::Fill);
    Settings::SetString(AdFillMode::PREF_ADS_FILL, "nofill");
    EXPECT_EQ(AdFillMode::Current(), AdFill::NoFill);
    AdFillMode::SetOverride(AdFill::Flaky);
    EXPECT_EQ(AdFillMode::Current(), AdFill::Flaky);
    AdFillMode::SetOverride(std::nullopt);
    // An unknown word falls back to Fill and is named in the log, which can be searched even while
    // quiet.
    Settings::SetString(AdFillMode::PREF_ADS_FILL, "sometimes");
    EXPECT_EQ(AdFillMode::Current(), AdFill::Fill);
    EXPECT_TRUE(Log::Contains("sometimes"));
    // This test has no fixture to tidy up after it, so it removes the stored choice and restores
    // logging itself.
    Settings::DeleteKey(AdFillMode::PREF_ADS_FILL);
    Log::SetQuiet(false);
}
