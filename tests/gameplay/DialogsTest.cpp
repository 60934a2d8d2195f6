// What the game's dialogs show: the revive offer's tray, each booster offer on its own colour,
// and every dialog's buttons on its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ChestRewardDataList.h"
#include "content/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/BoosterTips.h"
#include "gameplay/MoreBoostersPopup.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/PanelLevelBonusController.h"
#include "gameplay/RevivePopup.h"
#include "progress/BoosterStock.h"
#include "progress/LevelCompletion.h"
#include "progress/TimeCredit.h"
#include "tests/gameplay/GameSceneFixture.h"
#include "ui_kit/RewardMoment.h"

namespace {

// The fixture's tiles in an order that keeps the next one free; with nine different pictures
// the first seven fill the tray.
constexpr std::pair<int, int> PICKS[] = {{1, 1}, {1, 112}, {1, 116}, {0, 0}, {0, 2}, {0, 4}, {0, 6}};

// A picture per letter that tells them apart without a renderer.
std::vector<std::shared_ptr<engine::Texture>> NinePictures() {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 9; ++i)
        pictures.push_back(std::make_shared<engine::Texture>(nullptr, 8, 8, "picture " + std::to_string(i),
                                                             std::weak_ptr<void>()));
    return pictures;
}

// The node of that name, shown or not.
engine::Node* FindAny(engine::Node* node, const std::string& name) {
    if (node->name == name) return node;
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        if (engine::Node* found = FindAny(node->Child(i), name)) return found;
    }
    return nullptr;
}

void CollectButtons(engine::Node* node, std::vector<engine::Node*>* out) {
    if (!node->ActiveSelf()) return;
    if (node->GetComponent<engine::Button>()) out->push_back(node);
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectButtons(node->Child(i), out);
}

// The node's rectangle on screen as its four corners' bounds.
engine::Rect ScreenRect(engine::Node* node) {
    auto* rect = node->GetComponent<engine::RectTransform>();
    const engine::Rect local = rect->LocalRect();
    const engine::Vector2 a = rect->LocalToScreen({local.x, local.y});
    const engine::Vector2 b = rect->LocalToScreen({local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

class DialogsTest : public GameSceneFixture {};

TEST_F(DialogsTest, TheReviveOfferShowsTheFullTrayPictureByPicture) {
    Open();
    Deal(
        "abcdef"
        "ghi");
    ResourceManager::instance->arrayTiles = NinePictures();
    for (auto [layer, cell] : PICKS) {
        TapTile(layer, cell);
        StepSeconds(0.1);
    }
    StepSeconds(0.6);
    GameController* c = Controller();
    ASSERT_TRUE(c->revive->IsOpen());
    const std::vector<RevivePopup::Picture> shown = c->revive->ShownTray();
    const auto& tray = Board().baggedTiles.arrayTiles;
    ASSERT_EQ(shown.size(), 7u);
    ASSERT_EQ(tray.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        ASSERT_TRUE(shown[i]) << "slot " << i;
        EXPECT_EQ(shown[i], ResourceManager::instance->arrayTiles[tray[i]->textureKey]) << "slot " << i;
    }
    EXPECT_EQ(c->revive->LevelTitle(), c->labelChapter->text) << "one way of writing a level";

    // A tray shorter than the slots (a picture the theme lacks) leaves the rest of the slots empty.
    c->revive->Open("Stage", {ResourceManager::instance->arrayTiles[0], nullptr});
    const std::vector<RevivePopup::Picture> partial = c->revive->ShownTray();
    EXPECT_TRUE(partial[0]);
    for (size_t i = 1; i < 7; ++i) EXPECT_FALSE(partial[i]) << "slot " << i;
}

TEST_F(DialogsTest, EachBoosterOfferShowsItsPictureOnItsOwnButtonsColour) {
    Open();
    GameController* c = Controller();
    const struct {
        int32_t kind;
        const char* title;
        const char* disc;
    } cases[] = {
        {BoosterStock::BONUS_KIND_UNDO, "MORE UNDOS", "ui/round_blue"},
        {BoosterStock::BONUS_KIND_HINT, "MORE HINTS", "ui/round_yellow"},
        {BoosterStock::BONUS_KIND_SHUFFLE, "MORE SHUFFLES", "ui/round_purple"},
    };
    for (const auto& k : cases) {
        c->moreBoosters->Open(k.kind);
        StepSeconds(0.5);
        EXPECT_EQ(c->moreBoosters->Title(), k.title);
        EXPECT_EQ(c->moreBoosters->DiscPicture(), k.disc) << k.title;
        Press("ButtonMoreBonusClose");
        StepSeconds(0.5);
    }
}

// A button hanging over a card's edge reads as broken: each dialog keeps all of its own on it,
// but for the close button, which sits on the card's corner.
TEST_F(DialogsTest, EveryDialogKeepsItsButtonsOnItsCard) {
    Open();
    const char* cards[] = {"PanelPauseGame", "PanelRevive",           "PanelMoreBonus", "PanelLevelCompleted",
                           "PanelShopMini",  "PanelLevelRewardBonus", "PanelGiftBox",   "PanelThemes"};
    engine::Node* root = engine::Scenes::CurrentRoot();
    for (const char* name : cards) {
        engine::Node* card = FindAny(root, name);
        ASSERT_TRUE(card) << name;
        const bool wasActive = card->ActiveSelf();
        const engine::Vector2 wasScale = card->localScale;
        card->SetActive(true);
        card->localScale = {1, 1};
        engine::UiSystem::Layout();
        const engine::Rect bounds = ScreenRect(card);
        std::vector<engine::Node*> buttons;
        CollectButtons(card, &buttons);
        EXPECT_FALSE(buttons.empty()) << name;
        for (engine::Node* button : buttons) {
            if (button->name.ends_with("Close")) continue;
            const engine::Rect r = ScreenRect(button);
            const float slack = 0.5f;
            EXPECT_TRUE(r.x >= bounds.x - slack && r.y >= bounds.y - slack &&
                        r.x + r.width <= bounds.x + bounds.width + slack &&
                        r.y + r.height <= bounds.y + bounds.height + slack)
                << button->name << " of " << name << " leaves its card";
        }
        card->localScale = wasScale;
        card->SetActive(wasActive);
    }
}

// The popup's coins and the top bar's are one number: at every frame of a chest's moment, and
// after it (they once read 401 against 380).
TEST_F(DialogsTest, TheBonusChestsCoinsAgreeWithTheTopBarsAndUsedKeysStayFaded) {
    Open();
    GameController* c = Controller();
    LevelReward reward;
    for (int i = 0; i < 3; ++i) reward.arrayBonus.push_back({RewardBonus::BONUS_KIND_COIN, 21});
    reward.keyCount = 2;
    playerProgress.GetCurrentGameLevel()->levelReward = reward;
    c->ShowPanelLevelBonus();
    StepSeconds(0.5);
    PanelLevelBonusController* bonus = c->levelBonusController;
    ASSERT_EQ(bonus->panelKeys->ChildCount(), 2u);
    EXPECT_EQ(bonus->KeysLeftShown(), 2);
    const int32_t before = playerProgress.Config().totalCoin;
    EXPECT_EQ(bonus->labelCoin->text, std::to_string(before));

    Press("Button");
    EXPECT_EQ(bonus->KeysLeftShown(), 1);
    EXPECT_EQ(bonus->panelKeys->ChildCount(), 2u) << "a used key stays, faded";
    bool counted = false;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_EQ(bonus->labelCoin->text, c->labelTopCoin->text) << "frame " << frame;
        counted |= bonus->labelCoin->text != std::to_string(before);
    }
    EXPECT_TRUE(counted);
    EXPECT_EQ(c->labelTopCoin->text, std::to_string(before + 21));
}

// The marks sit where the fill's end is when the credit earns their star, and the lit ones are
// the stars a win would give now.
TEST_F(DialogsTest, TheTimeBarMarksItsStarThresholdsAndLightsTheStarsItStandsAt) {
    Open();
    GameController* c = Controller();
    const int32_t tiles = c->gameOnprogress->tileMap.totalTile;
    ASSERT_EQ(tiles, 9);
    const float width = c->progressBackground->Width();
    float last = 0;
    for (int i = 0; i < 3; ++i) {
        const float mark =
            c->starMarks[i]->GetNode()->GetComponent<engine::RectTransform>()->anchoredPosition.x;
        EXPECT_GT(mark, last) << "mark " << i;
        EXPECT_LT(mark, width) << "mark " << i;
        last = mark;
        // The least credit that earns star i + 1 brings the fill's end to the mark; one less does not.
        int32_t least = 0;
        while (LevelCompletion::StarsFor(least, tiles) <= i) ++least;
        const auto endAt = [&](int32_t credit) {
            return 5 + TimeCredit::FillWidth(width, credit, tiles) - 23;
        };
        EXPECT_GE(endAt(least) + 0.01f, mark) << "mark " << i;
        EXPECT_LT(endAt(least - 1), mark) << "mark " << i;
    }
    const struct {
        int32_t credit, stars;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {9, 3}, {4, 1}, {0, 0}};
    for (const auto& k : cases) {
        c->gameOnprogress->timeProgress = k.credit;
        c->UpdateTimeProgressBar();
        EXPECT_EQ(c->TimeBarStars(), k.stars) << k.credit;
        EXPECT_EQ(c->TimeBarStars(), LevelCompletion::StarsFor(k.credit, tiles)) << k.credit;
    }
}

// Open waits for a full chest; a paid chest keeps the card for its moment, then the next shows.
TEST_F(DialogsTest, TheStarChestOpensOnlyWhenFullAndCelebratesBeforeTheNextChest) {
    ChestRewardDataList table;
    ChestReward first;
    first.title = "Starter Chest";
    first.totalStar = 4;
    first.rewardBonus = {{RewardBonus::BONUS_KIND_COIN, 50}, {RewardBonus::BONUS_KIND_HINT, 1}};
    ChestReward second = first;
    second.title = "Wooden Chest";
    second.totalStar = 8;
    table.chestRewards = {first, second};
    playerProgress.chestRewardDataList = std::make_shared<ChestRewardDataList>(table);
    playerProgress.Config().totalStar = 3;
    Open();
    GameController* c = Controller();
    PanelGiftChestController* gift = c->giftChestController;
    Press("ButtonGiftBox");
    StepSeconds(0.5);
    ASSERT_TRUE(gift->IsOpen());
    EXPECT_FALSE(gift->buttonWatchAd->Interactable());
    Press("ButtonWatchAd");
    StepSeconds(0.5);
    EXPECT_EQ(playerProgress.Config().totalChest, 0);
    EXPECT_EQ(LastToast(), "") << "the card already says what is missing";
    Press("ButtonGiftBoxClose");
    StepSeconds(0.5);

    playerProgress.Config().totalStar = 4;
    const int32_t coins = playerProgress.Config().totalCoin;
    Press("ButtonGiftBox");
    StepSeconds(0.5);
    EXPECT_TRUE(gift->buttonWatchAd->Interactable());
    Press("ButtonWatchAd");
    // The house video counts down, pays, and is closed by the player.
    StepSeconds(9);
    engine::Node* closeAd = Find(engine::Scenes::KeptRoot(), "ButtonCloseAd");
    ASSERT_TRUE(closeAd);
    engine::UiSystem::Layout();
    TapScreen(closeAd->GetComponent<engine::RectTransform>()->LocalToScreen({0, 0}));
    Step(2);
    EXPECT_EQ(playerProgress.Config().totalChest, 1);
    EXPECT_EQ(playerProgress.Config().totalCoin, coins + 50);
    EXPECT_TRUE(gift->Celebrating());
    EXPECT_EQ(gift->lbTitle->text, "STARTER CHEST") << "the paid chest stays for its moment";
    EXPECT_FALSE(gift->buttonWatchAd->Interactable());
    StepSeconds(RewardMoment::SECONDS + 0.1);
    EXPECT_FALSE(gift->Celebrating());
    EXPECT_EQ(gift->lbTitle->text, "WOODEN CHEST");
    EXPECT_EQ(c->labelTopCoin->text, std::to_string(coins + 50));
    EXPECT_EQ(c->labelChestProgress->text, "0/4");
}

// Each booster is told once per player, one a level, and its bubble goes on its own or at a tap.
TEST_F(DialogsTest, EachBoosterIsExplainedOnceTheFirstTimeItIsThere) {
    engine::Settings::DeleteKey(BoosterTips::PREF_BOOSTER_TIPS);
    Open();
    GameController* c = Controller();
    ASSERT_TRUE(c->boosterTips);
    EXPECT_EQ(c->boosterTips->Showing(), BoosterStock::BONUS_KIND_UNDO);
    EXPECT_EQ(c->boosterTips->Text(), BoosterTips::TipText(BoosterStock::BONUS_KIND_UNDO));
    EXPECT_TRUE(BoosterTips::Explained(BoosterStock::BONUS_KIND_UNDO));
    EXPECT_FALSE(BoosterTips::Explained(BoosterStock::BONUS_KIND_HINT));
    StepSeconds(BoosterTips::SECONDS + 0.5);
    EXPECT_EQ(c->boosterTips->Showing(), 0) << "the bubble goes on its own";

    const int32_t kinds[] = {BoosterStock::BONUS_KIND_HINT, BoosterStock::BONUS_KIND_SHUFFLE, 0};
    for (int32_t kind : kinds) {
        Press("ButtonPause");
        StepSeconds(0.4);
        EXPECT_EQ(c->boosterTips->Showing(), 0) << "a dialog over the game takes the bubble away";
        Press("ButtonRestart");
        WaitUntilPlaying();
        EXPECT_EQ(c->boosterTips->Showing(), kind) << "one booster a level, then none";
        if (kind == BoosterStock::BONUS_KIND_HINT) {
            // A tap on the board is playing on: the bubble goes.
            TapTile(1, 1);
            EXPECT_EQ(c->boosterTips->Showing(), 0);
            StepSeconds(0.2);
        }
    }
    EXPECT_EQ(engine::Settings::GetInt(BoosterTips::PREF_BOOSTER_TIPS), 7);
}
