// The reward moment every paying screen shares, and the coin counters it flies to.
#include <string>
#include <vector>

#include "engine/Motion.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "tests/ui_kit/MenusFixture.h"
#include "ui_kit/CoinCounter.h"
#include "ui_kit/RewardMoment.h"

using namespace engine;

namespace {

class RewardMomentTest : public MenusFixture {
  protected:
    void SetUp() override {
        MenusFixture::SetUp();
        canvas = UiBuilder::AddCanvas(Root(), "Canvas");
        layer = UiBuilder::AddStretched(canvas, "Popups");
        prize = UiBuilder::AddPanel(layer, "Chest", {0.5f, 0.5f}, {0, 0}, {200, 200});
        // Two counters of the same coins, as the top bar's and a popup's.
        Node* pill = UiBuilder::AddPanel(layer, "Pill", {0, 1}, {210, -110}, {300, 96});
        target = UiBuilder::AddPanel(pill, "Coin", {0, 0.5f}, {0, 0}, {112, 112});
        top = UiBuilder::AddLabel(pill, "Top", "", "fonts/Quicksand-Bold", 50, {1, 1, 1, 1}, {0.5f, 0.5f},
                                  {0, 0}, {190, 84});
        popup = UiBuilder::AddLabel(prize, "Popup", "", "fonts/Quicksand-Bold", 50, {1, 1, 1, 1},
                                    {0.5f, 0.5f}, {0, -140}, {190, 84});
        CoinCounter::Attach(top, [this] { return coins; });
        CoinCounter::Attach(popup, [this] { return coins; });
        Step();
    }

    // Pays the coins to the "record" and plays their moment, as a chest does.
    Node* Pay(int32_t amount) {
        coins += amount;
        return RewardMoment::Play(layer, prize, {{RewardBonus::BONUS_KIND_COIN, amount}}, target);
    }

    int32_t coins = 380;
    Node* canvas = nullptr;
    Node* layer = nullptr;
    Node* prize = nullptr;
    Node* target = nullptr;
    Label* top = nullptr;
    Label* popup = nullptr;
};

}  // namespace

TEST_F(RewardMomentTest, EveryCounterShowsTheSameCoinsWhileTheyFlyAndCountsThemInAsTheyLand) {
    Pay(21);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_EQ(top->text, popup->text) << "frame " << frame;
        if (seen.empty() || seen.back() != top->text) seen.push_back(top->text);
    }
    // Three coins of 7: the total climbs in their steps, never past the record.
    EXPECT_EQ(seen, (std::vector<std::string>{"380", "387", "394", "401"}));
    EXPECT_EQ(CoinCounter::Held(), 0);

    // A price paid shows at once, on both.
    coins -= 150;
    Step();
    EXPECT_EQ(top->text, "251");
    EXPECT_EQ(popup->text, "251");
}

TEST_F(RewardMomentTest, AMomentThatGoesMidFlightHandsItsCoinsToTheCounters) {
    Node* moment = Pay(50);
    StepSeconds(0.3);
    EXPECT_EQ(top->text, "380");
    moment->Destroy();
    // Freed at the frame's end; the counters read it the frame after.
    Step(2);
    EXPECT_EQ(CoinCounter::Held(), 0);
    EXPECT_EQ(top->text, "430");
}

TEST_F(RewardMomentTest, UnderReducedMotionNoCoinFliesAndTheCountersShowThePrizeAtOnce) {
    Motion::Choose(true);
    Pay(50);
    Step();
    EXPECT_EQ(top->text, "430");
    EXPECT_EQ(CoinCounter::Held(), 0);
    StepSeconds(RewardMoment::SECONDS + 0.1);
    EXPECT_EQ(layer->FindChild("RewardMoment"), nullptr) << "the moment goes when it is over";
}

TEST_F(RewardMomentTest, CaptionsSayThePrizeInTheGamesWords) {
    const struct {
        RewardBonus reward;
        const char* caption;
    } cases[] = {
        {{RewardBonus::BONUS_KIND_UNDO, 3}, "+3 undos"},
        {{RewardBonus::BONUS_KIND_UNDO, 1}, "+1 undo"},
        {{RewardBonus::BONUS_KIND_HINT, 1}, "+1 hint"},
        {{RewardBonus::BONUS_KIND_SHUFFLE, 2}, "+2 shuffles"},
        {{RewardBonus::BONUS_KIND_COIN, 50}, "+50 coins"},
        {{RewardBonus::BONUS_KIND_COIN, 1}, "+1 coin"},
    };
    for (const auto& c : cases) EXPECT_EQ(RewardMoment::Caption(c.reward), c.caption);
}
