#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "board/MapDimension.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileMapDataSource.h"
#include "content/ChestRewardDataList.h"
#include "content/Constant.h"
#include "content/LocalArchive.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameLayout.h"
#include "gameplay/LevelCompletedPopup.h"
#include "gameplay/MoreBoostersPopup.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/PanelLevelBonusController.h"
#include "gameplay/PausePopup.h"
#include "gameplay/RevivePopup.h"
#include "gameplay/ShopMiniController.h"
#include "services/AdFill.h"
#include "services/SoundManager.h"
#include "tests/gameplay/GameSceneFixture.h"
#include "tests/support/ReadRecord.h"
#include "ui_kit/ThemeItemDataSource.h"
#include "ui_kit/ThemesPopupController.h"
#include "ui_kit/TreasureItem.h"

namespace {
// Cells of the fixture's tiles.
constexpr int TOP = 1;          // layer 1, over the first two of layer 0
constexpr int TOP_LEFT = 112;   // layer 1, free from the start
constexpr int TOP_RIGHT = 116;  // layer 1, free from the start
// The fixture's tiles in an order that keeps the next one free: the deal "bbbccc" "aaa" is won
// by all nine; the first seven fill the tray when no three of them are alike.
constexpr std::pair<int, int> PICKS[] = {{1, TOP}, {1, TOP_LEFT}, {1, TOP_RIGHT}, {0, 0}, {0, 2},
                                         {0, 4},   {0, 6},        {0, 8},         {0, 10}};
}  // namespace

class GameControllerTest : public GameSceneFixture {
  protected:
    // Taps the first count of PICKS a tenth of a second apart.
    void TapPicks(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            TapTile(PICKS[i].first, PICKS[i].second);
            StepSeconds(0.1);
        }
    }
};

TEST_F(GameControllerTest, ATapPicksTheFreeTileUnderTheFingerAndASecondIsIgnoredForATenth) {
    Open();
    Deal("abcabcabc");
    TapTile(1, TOP);
    EXPECT_EQ(TrayCount(), 1);
    // Two frames later: still inside the guard.
    TapTile(1, TOP_LEFT);
    EXPECT_EQ(TrayCount(), 1);
    StepSeconds(0.1);
    TapTile(1, TOP_LEFT);
    EXPECT_EQ(TrayCount(), 2);
    StepSeconds(0.1);

    // A covered tile whose layers below hold nothing free, a point off the grid, the screen's corner.
    Board().arrayLayers[0].arrayTiles[1]->locked = true;
    TapTile(0, 2);
    EXPECT_EQ(TrayCount(), 2) << "covered";
    engine::Vector2 empty;
    ASSERT_TRUE(Controller()->ScreenPointOfTile(1, TOP_RIGHT, &empty));
    // Two tile heights above the top row.
    TapScreen(empty + engine::Vector2{0, -220});
    EXPECT_EQ(TrayCount(), 2) << "empty";
    TapScreen({2, 2});
    EXPECT_EQ(TrayCount(), 2);
    EXPECT_FALSE(Controller()->suspendTouchOnMap);
}

TEST_F(GameControllerTest, MatchesFillTheTimeBarAndTheLastOneWinsWithEverythingStored) {
    playerProgress.Config() = GameConfig{};
    Open();
    Deal(
        "bbbccc"
        "aaa");
    TapPicks(9);
    GameController* c = Controller();
    EXPECT_TRUE(c->gameCompleted);
    EXPECT_EQ(c->WonStars(), 3);
    EXPECT_EQ(c->WonCoins(), 20);
    // Every match came quickly: no unit lost, the bar full at W - 10.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(c->progress->Width(), c->progressBackground->Width() - 10);
    EXPECT_TRUE(c->levelCompleted->IsOpen());
    EXPECT_FALSE(c->countDownHandler.IsRunning());

    EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).totalCoin, 320);
    EXPECT_FALSE(testsupport::ReadRecord<GameLevelDataList>(ArchiveText("world_1")).dataList[1].isLocked);
    auto stored = GameOnProgress::Load(1, 1);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->rtTileMap);

    // Next reloads in place on level 2; the bottom panel moved only once.
    const float bottomHeight = c->panelBottom->GetComponent<engine::RectTransform>()->sizeDelta.y;
    Press("ButtonNext");
    WaitUntilPlaying();
    EXPECT_EQ(Controller(), c);
    EXPECT_EQ(playerProgress.GetCurrentGameLevel()->levelID, 2);
    EXPECT_FALSE(c->gameCompleted);
    EXPECT_EQ(c->panelBottom->GetComponent<engine::RectTransform>()->sizeDelta.y, bottomHeight);
}

// A match is felt (and heard) when its three pop in the tray, not while the last one is still in
// the air; the three that win the level leave that moment to the win's own fanfare.
TEST_F(GameControllerTest, AMatchIsFeltAsItsThreePopAndAWinOnlyOnce) {
    playerProgress.Config() = GameConfig{};
    Open();
    // The scene's kept object brought the run's sound manager; its buzz is recorded.
    SoundManager* sound = SoundManager::instance;
    ASSERT_NE(sound, nullptr);
    std::vector<double> buzzes;
    sound->vibrate = [&buzzes](float, int) {
        buzzes.push_back(engine::Time::time());
        return false;
    };
    Deal(
        "bbbccc"
        "aaa");
    auto tap = [this](size_t i) {
        TapTile(PICKS[i].first, PICKS[i].second);
        StepSeconds(0.1);
    };
    tap(0);
    tap(1);
    const double third = engine::Time::time();
    TapTile(PICKS[2].first, PICKS[2].second);
    StepSeconds(0.1);
    EXPECT_TRUE(buzzes.empty()) << "nothing while the last tile flies";
    StepSeconds(0.5);
    ASSERT_EQ(buzzes.size(), 1u);
    EXPECT_GE(buzzes[0] - third, MapDimension::DEFAULT_TIME_MOVE_NEAR - 1e-6);
    buzzes.clear();
    for (size_t i = 3; i < std::size(PICKS); ++i) tap(i);
    StepSeconds(0.5);
    EXPECT_TRUE(Controller()->gameCompleted);
    EXPECT_EQ(buzzes.size(), 2u) << "the second three's match and the win, not a third for the last three";
    sound->vibrate = nullptr;
}

TEST_F(GameControllerTest, AFullTrayOpensTheReviveOfferAndRestartDealsAfresh) {
    AdFillMode::SetOverride(AdFill::NoFill);
    Open();
    Deal(
        "abcdef"
        "ghi");
    TapPicks(7);
    GameController* c = Controller();
    EXPECT_EQ(TrayCount(), 7);
    StepSeconds(0.6);
    EXPECT_TRUE(c->revive->IsOpen());
    EXPECT_TRUE(c->suspendTouchOnMap);
    EXPECT_TRUE(c->countDownHandler.IsRunning()) << "the clock runs on under the offer";

    Press("ButtonReviveViewAd");
    EXPECT_EQ(LastToast(), Constant::ERROR_NO_ADS_FOUND);
    Press("ButtonReviveRestart");
    WaitUntilPlaying();
    EXPECT_EQ(TrayCount(), 0);
    EXPECT_EQ(Board().FlatTileMap().size(), 9u);
    EXPECT_FALSE(c->revive->IsOpen());
    auto stored = GameOnProgress::Load(1, 1);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->rtTileMap) << "a restart is written before the new deal";
    // The revive declined: a game lost, on disk.
    playerProgress.LoadGameStatistics();
    EXPECT_EQ(playerProgress.Statistics().gamesPlayed, 1);
    EXPECT_EQ(playerProgress.Statistics().gamesWon, 0);
    EXPECT_EQ(playerProgress.Statistics().totalTilesCleared, 0);
    AdFillMode::SetOverride(std::nullopt);
}

TEST_F(GameControllerTest, StatisticsCountAWinWithItsPlayTimeAndARestartAfterAMatchAsALoss) {
    Open();
    Deal(
        "bbbccc"
        "aaa");
    for (size_t i = 0; i < std::size(PICKS); ++i) {
        TapTile(PICKS[i].first, PICKS[i].second);
        StepSeconds(0.1);
        if (i == 2) {
            // Two seconds of thought, then twenty in the pause dialog, which are not play.
            StepSeconds(2);
            Press("ButtonPause");
            StepSeconds(20);
            Press("ButtonContinue");
            StepSeconds(1);
        }
    }
    ASSERT_TRUE(Controller()->gameCompleted);
    playerProgress.LoadGameStatistics();
    {
        const GameStatistics& stats = playerProgress.Statistics();
        EXPECT_EQ(stats.gamesWon, 1);
        EXPECT_EQ(stats.totalTilesCleared, 9);
        ASSERT_NE(stats.BestTimeOf(1, 1), nullptr);
        EXPECT_GT(stats.BestTimeOf(1, 1)->bestMillis, 3000);
        EXPECT_LT(stats.BestTimeOf(1, 1)->bestMillis, 6000);
    }

    // Level 2: a restart before any match plays nothing; after one it gives the game up. The
    // level-completed popup shows once the win's files are written, a frame each.
    StepSeconds(0.5);
    ASSERT_TRUE(Controller()->levelCompleted->IsOpen());
    Press("ButtonNext");
    WaitUntilPlaying();
    for (bool matched : {false, true}) {
        Deal(
            "bbbccc"
            "aaa");
        if (matched) {
            for (int cell : {TOP, TOP_LEFT, TOP_RIGHT}) {
                TapTile(1, cell);
                StepSeconds(0.1);
            }
        }
        Press("ButtonPause");
        StepSeconds(1);
        Press("ButtonRestart");
        WaitUntilPlaying();
    }
    playerProgress.LoadGameStatistics();
    const GameStatistics& stats = playerProgress.Statistics();
    EXPECT_EQ(stats.gamesPlayed, 2);
    EXPECT_EQ(stats.gamesWon, 1);
    EXPECT_EQ(stats.currentStreak, 0);
    EXPECT_EQ(stats.bestStreak, 1);
    EXPECT_EQ(stats.totalTilesCleared, 12);
    EXPECT_EQ(stats.BestTimeOf(1, 2), nullptr);
}

TEST_F(GameControllerTest, TheCountdownCostsAUnitEveryFiveSecondsAndWorksOffAnAbsence) {
    Open();
    GameController* c = Controller();
    c->gameOnprogress->timeProgress = 20;
    c->UpdateTimeProgressBar();
    StepSeconds(4.9);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 20);
    StepSeconds(0.15);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 19);

    engine::Time::Skip(60);
    Step();
    EXPECT_EQ(c->gameOnprogress->timeProgress, 18) << "one unit a frame";
    Step(20);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 7);

    // Paused, nothing is lost; the bar never goes below empty.
    Press("ButtonPause");
    StepSeconds(30);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 7);
    Press("ButtonContinue");
    StepSeconds(60);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 0);
}

TEST_F(GameControllerTest, ALevelLeftAloneSleepsUntilTheNextUnitIsDue) {
    Open();
    GameController* c = Controller();
    c->gameOnprogress->timeProgress = 20;
    c->UpdateTimeProgressBar();
    // Whatever the opening shows comes to rest within 3 s; then no frame is needed until the
    // countdown's next unit (the window loop sleeps meanwhile).
    StepSeconds(3);
    const double idle = engine::Runtime::SecondsUntilFrameNeeded();
    EXPECT_GT(idle, 1.0);
    EXPECT_LE(idle, 5.0);
    StepSeconds(idle + 0.05);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 19);
    // The bar's short slide, and asleep again.
    StepSeconds(0.5);
    EXPECT_GT(engine::Runtime::SecondsUntilFrameNeeded(), 1.0);
}

TEST_F(GameControllerTest, AnEmptyBarNeedsNoFrameUntilTheCreditRisesAndKeepsItsSeconds) {
    Open();
    GameController* c = Controller();
    ASSERT_EQ(c->gameOnprogress->timeProgress, 0);
    StepSeconds(3);
    EXPECT_LT(engine::Runtime::SecondsUntilFrameNeeded(), 0) << "an untouched level wakes for nothing";
    // 12 s on an empty bar: two units fell on nothing, 2 s count towards the next one.
    StepSeconds(9);
    c->gameOnprogress->timeProgress = 5;
    c->UpdateTimeProgressBar();
    StepSeconds(2.9);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 5);
    StepSeconds(0.2);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 4);
    // Back to empty, back to sleep.
    c->gameOnprogress->timeProgress = 1;
    StepSeconds(5.2);
    EXPECT_EQ(c->gameOnprogress->timeProgress, 0);
    StepSeconds(0.5);
    EXPECT_LT(engine::Runtime::SecondsUntilFrameNeeded(), 0);
}

TEST_F(GameControllerTest, BoostersSpendFromTheRecordAndOfferMoreAtZero) {
    Open();
    Deal(
        "bbbccc"
        "aaa");
    GameController* c = Controller();
    Press("ButtonUndo");
    EXPECT_EQ(LastToast(), Constant::ERROR_BAGGED_EMPTY);
    EXPECT_EQ(playerProgress.Config().totalUndo, 5);

    TapTile(1, TOP);
    // Inside the tap guard a booster press does nothing.
    Press("ButtonUndo");
    EXPECT_EQ(playerProgress.Config().totalUndo, 5);
    StepSeconds(0.1);
    playerProgress.Config().totalUndo = 1;
    Press("ButtonUndo");
    StepSeconds(0.3);
    EXPECT_EQ(TrayCount(), 0);
    EXPECT_EQ(c->baggedUndo->text, "+");
    EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).totalUndo, 0);

    TapTile(1, TOP);
    StepSeconds(0.1);
    Press("ButtonUndo");
    StepSeconds(0.5);
    EXPECT_TRUE(c->moreBoosters->IsOpen());
    EXPECT_EQ(c->moreBoosters->Title(), "MORE UNDOS");
    EXPECT_FALSE(c->countDownHandler.IsRunning());
    playerProgress.Config().totalCoin = 300;
    Press("ButtonMoreBonusBuyCoin");
    Press("ButtonMoreBonusBuyCoin");
    EXPECT_EQ(playerProgress.Config().totalCoin, 0);
    EXPECT_EQ(playerProgress.Config().totalUndo, 6);
    EXPECT_EQ(c->baggedUndo->text, "6");
    Press("ButtonMoreBonusBuyCoin");
    EXPECT_EQ(LastToast(), Constant::ERROR_NOT_ENOUGH_COIN);
    // Short of coins, the coin shop takes over; the game stays paused until it closes.
    StepSeconds(0.6);
    EXPECT_FALSE(c->moreBoosters->IsOpen());
    EXPECT_TRUE(c->shopMiniController->IsOpen());
    EXPECT_FALSE(c->IsPlaying());
    Press("ButtonShopMiniClose");
    StepSeconds(0.5);
    EXPECT_TRUE(c->IsPlaying());
}

TEST_F(GameControllerTest, AHintCountsItsMatchAtOnceAndNeverFillsTheTray) {
    Open();
    Deal(
        "bbbccc"
        "aaa");
    GameController* c = Controller();
    Press("ButtonHint");
    EXPECT_EQ(c->gameOnprogress->timeProgress, 3);
    EXPECT_EQ(c->gameOnprogress->currentMatches, 1);
    EXPECT_EQ(playerProgress.Config().totalHint, 4);
    // Picks at 0, 0.15 and 0.3 s, the board's callback at 0.55 s, taps back 0.1 s later.
    StepSeconds(0.6);
    EXPECT_FALSE(c->IsPlaying());
    StepSeconds(0.1);
    EXPECT_EQ(TrayCount(), 0);
    EXPECT_EQ(Board().FlatTileMap().size(), 6u);
    EXPECT_TRUE(c->IsPlaying());

    // One free slot left and no picture that one pick completes: no plan, even with no hint
    // left (the no-match answer comes before the stock).
    for (char key : std::string("defghi")) {
        auto tile = std::make_shared<RTTileData>();
        tile->textureKey = key - 'a';
        tile->layerIndex = 0;
        tile->cellIndex = 600 + key;
        Board().baggedTiles.AddTileToBagged(tile);
    }
    playerProgress.Config().totalHint = 0;
    Press("ButtonHint");
    EXPECT_EQ(LastToast(), Constant::ERROR_NO_MATCH_FOUND);
    EXPECT_EQ(TrayCount(), 6);
    EXPECT_FALSE(c->moreBoosters->IsOpen());
}

TEST_F(GameControllerTest, TheGameInProgressIsStoredWhenLeftAndResumedAsItWas) {
    Open();
    Deal(
        "bbbccc"
        "aaa");
    for (int cell : {TOP, TOP_LEFT, TOP_RIGHT}) {
        TapTile(1, cell);
        StepSeconds(0.1);
    }
    TapTile(0, 0);
    StepSeconds(0.3);
    const std::string board = Board().ToJsonText();
    const int32_t credit = Controller()->gameOnprogress->timeProgress;

    Press("ButtonPause");
    StepSeconds(0.4);
    Press("ButtonLevels");
    // Without a menu in this build the level opens again from what was saved.
    StepSeconds(0.5);
    WaitUntilPlaying();
    EXPECT_EQ(Board().ToJsonText(), board);
    EXPECT_EQ(Controller()->gameOnprogress->timeProgress, credit);
    EXPECT_EQ(Controller()->gameOnprogress->currentMatches, 1);

    // Closing the scene in the middle keeps the game too; moves without a match do not.
    TapTile(0, 2);
    StepSeconds(0.3);
    const std::string later = Board().ToJsonText();
    engine::Scenes::Load("GameScene");
    WaitUntilPlaying();
    EXPECT_EQ(Board().ToJsonText(), later);

    Press("ButtonPause");
    StepSeconds(0.4);
    Press("ButtonRestart");
    WaitUntilPlaying();
    TapTile(1, TOP);
    StepSeconds(0.2);
    engine::Scenes::Load("GameScene");
    WaitUntilPlaying();
    EXPECT_EQ(TrayCount(), 0) << "a board without a match is dealt afresh";
}

TEST_F(GameControllerTest, ThePauseDialogShowsTheStageAndEveryPopupNamesItsButtons) {
    Open();
    GameController* c = Controller();
    EXPECT_EQ(c->labelChapter->text, "Stage Orchard - 1");
    Press("ButtonPause");
    StepSeconds(0.4);
    EXPECT_TRUE(c->pause->IsOpen());
    EXPECT_EQ(c->pause->StageTitle(), c->labelChapter->text) << "one way of writing a level";
    EXPECT_TRUE(c->suspendTouchOnMap);
    Press("ButtonContinue");
    StepSeconds(0.4);
    EXPECT_FALSE(c->pause->IsOpen());
    EXPECT_TRUE(c->IsPlaying());
}

TEST_F(GameControllerTest, ARevivingVideoFreesTheTrayAndCostsNoShuffle) {
    Open();
    Deal(
        "abcdef"
        "ghi");
    TapPicks(7);
    StepSeconds(0.6);
    GameController* c = Controller();
    ASSERT_TRUE(c->revive->IsOpen());
    Press("ButtonReviveViewAd");
    EXPECT_EQ(LastToast(), "");
    // The house video runs its countdown to the end and goes; the shuffle follows behind the overlay.
    StepSeconds(9);
    EXPECT_FALSE(c->revive->IsOpen());
    EXPECT_LE(TrayCount(), 4);
    EXPECT_EQ(playerProgress.Config().totalShuffle, 5);
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_TRUE(c->countDownHandler.IsRunning());
}

TEST_F(GameControllerTest, TheThemesPopupListsTwoColumnsAndStoresAChoiceAtOnce) {
    Open();
    GameController* c = Controller();
    Press("ButtonPause");
    StepSeconds(0.4);
    Press("ButtonTheme");
    StepSeconds(0.6);
    ASSERT_TRUE(IsShown(c->panelThemes));
    ThemesPopupController* themes = c->themesPopupController;
    EXPECT_FLOAT_EQ(themes->scrollViewContent->Height(), 1589);
    engine::Node* fourth = themes->scrollViewContent->GetNode()->Child(3);
    EXPECT_EQ(fourth->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{455, -551}));

    // The card in use: nothing; a locked one: its own message; an unlocked one: stored at once.
    themes->OnItemSelected(
        themes->scrollViewContent->GetNode()->Child(0)->GetComponent<ThemeItemDataSource>());
    EXPECT_EQ(playerProgress.Config().themeID, 1);
    themes->OnItemSelected(fourth->GetComponent<ThemeItemDataSource>());
    EXPECT_EQ(LastToast(), "Oops... locked 4");
    themes->OnItemSelected(
        themes->scrollViewContent->GetNode()->Child(1)->GetComponent<ThemeItemDataSource>());
    // The new pictures load behind the overlay.
    StepSeconds(1.5);
    EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).themeID, 2);
    EXPECT_EQ(themes->GetCurrentActiveTheme()->gameTheme->itemID, 2);
    Press("ButtonThemeClose");
    StepSeconds(0.5);
    EXPECT_TRUE(c->IsPlaying());
}

TEST_F(GameControllerTest, TheLevelBonusPanelOpensAChestPerKey) {
    Open();
    GameController* c = Controller();
    LevelReward reward;
    for (int i = 0; i < 7; ++i) reward.arrayBonus.push_back({RewardBonus::BONUS_KIND_COIN, 10});
    reward.keyCount = 3;
    playerProgress.GetCurrentGameLevel()->levelReward = reward;
    c->ShowPanelLevelBonus();
    StepSeconds(0.5);
    PanelLevelBonusController* bonus = c->levelBonusController;
    EXPECT_FLOAT_EQ(bonus->panelContent->Height(), 1514);
    EXPECT_FALSE(bonus->buttonClose->GetNode()->ActiveSelf());

    auto chest = [&](size_t i) { return bonus->panelChests->Child(i)->GetComponent<TreasureItem>(); };
    const int32_t coins = playerProgress.Config().totalCoin;
    chest(0)->OnButtonClicked();
    chest(0)->OnButtonClicked();
    EXPECT_EQ(bonus->totalKey, 2) << "a chest reports once";
    chest(1)->OnButtonClicked();
    chest(2)->OnButtonClicked();
    chest(3)->OnButtonClicked();
    EXPECT_EQ(bonus->totalKey, 0);
    EXPECT_EQ(playerProgress.Config().totalCoin, coins + 30);
    EXPECT_EQ(testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).totalCoin, coins + 30);
    EXPECT_TRUE(bonus->buttonClose->GetNode()->ActiveSelf());

    reward.arrayBonus.pop_back();
    playerProgress.GetCurrentGameLevel()->levelReward = reward;
    c->ShowPanelLevelBonus();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bonus->panelContent->Height(), 1285);
}

namespace {
// A screen box, y down.
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(engine::Vector2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    bool Inside(float width, float height) const {
        return left >= -0.5f && top >= -0.5f && right <= width + 0.5f && bottom <= height + 0.5f;
    }
    bool Meets(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << "," << b.top << " - " << b.right << "," << b.bottom << "]";
}
Box ScreenBoxOf(const engine::Node* node) {
    Box box;
    const auto* rect = node->GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->LocalRect();
    for (engine::Vector2 corner : {engine::Vector2{r.x, r.y}, engine::Vector2{r.x + r.width, r.y + r.height}})
        box.Add(rect->LocalToScreen(corner));
    return box;
}
}  // namespace

// Every window shape a player may have, with the fixture's small board and the two tallest and
// widest levels the game ships: a tile is the size of a tray slot, and the board, the tray, the
// boosters and the top bar are all inside the window without meeting.
TEST_F(GameControllerTest, TheBoardAndTheTrayShareATileSizeAndEverythingIsInsideTheWindowAtEveryShape) {
    struct Window {
        int width, height;
    };
    const char* const boards[] = {"", "world_5/18.json", "world_10/20.json"};
    for (const char* board : boards) {
        if (*board) {
            WriteResource("data/world_1/1",
                          ReadFile(std::string(TESSERA_SOURCE_DIR) + "/resources/data/" + board));
            // The game in progress of the board before would be played again.
            std::filesystem::remove(LocalArchive::PathOf(GameOnProgress::GetFilePath(1, 1)));
        }
        for (const Window w :
             {Window{540, 960}, Window{360, 640}, Window{1080, 2400}, Window{900, 900}, Window{1280, 720},
              Window{1920, 1080}, Window{1600, 600}, Window{2560, 600}, Window{400, 1400}}) {
            SCOPED_TRACE(std::string(*board ? board : "small board") + " at " + std::to_string(w.width) +
                         "x" + std::to_string(w.height));
            engine::Screen::SetSize(w.width, w.height);
            Open();
            Step();
            GameController* c = Controller();
            auto* view = engine::Scenes::CurrentRoot()->GetComponentInChildren<RTTileMapDataSource>();
            ASSERT_NE(view, nullptr);
            auto screen = [c](engine::Vector2 world) { return c->camera->WorldToScreen(world); };
            if (*board) {
                ASSERT_GT(Board().FlatTileMap().size(), 100u) << "the shipped level, not the fixture's";
            }

            // The tiles' boxes from the tile objects themselves, faces included.
            Box tiles;
            float tileWidth = 0;
            for (const RTTilePtr& tile : Board().FlatTileMap()) {
                const engine::Node* node = view->ViewOf(tile.get())->GetNode();
                tiles.Add(screen(node->TransformPoint({-0.7f, 0.7f})));
                tiles.Add(screen(node->TransformPoint({0.7f, -0.82f})));
                tileWidth = screen(node->TransformPoint({MapDimension::CellSize, 0})).x -
                            screen(node->TransformPoint({-MapDimension::CellSize, 0})).x;
            }
            // A slot is a tile apart from the next: the same size as a tile on the board.
            auto* tray = view->bagged->GetComponent<RTBaggedDataSource>();
            auto slot = [&](int i) {
                return screen(view->bagged->TransformPoint(tray->GetLocalPositionForIndex(i)));
            };
            const float slotPitch = slot(1).x - slot(0).x;
            EXPECT_NEAR(slotPitch, tileWidth, 0.5f);
            EXPECT_NEAR(tileWidth, c->layout.TileSize() * engine::Canvas::ScaleFactor(), 0.5f);
            Box bar;
            const engine::Vector2 art = GameLayout::TRAY_ART * 0.5f;
            bar.Add(screen(view->bagged->TransformPoint({-art.x, art.y - GameLayout::TRAY_ART_DROP})));
            bar.Add(screen(view->bagged->TransformPoint({art.x, -art.y - GameLayout::TRAY_ART_DROP})));

            const auto W = static_cast<float>(w.width), H = static_cast<float>(w.height);
            EXPECT_TRUE(tiles.Inside(W, H)) << tiles;
            EXPECT_TRUE(bar.Inside(W, H)) << bar;
            // The margin between the board and the tray, and the time bar above the board.
            EXPECT_GE(bar.top - tiles.bottom,
                      GameLayout::BOARD_TRAY_GAP * engine::Canvas::ScaleFactor() * 0.9f);
            EXPECT_LT(ScreenBoxOf(c->progressBackground->GetNode()).bottom, tiles.top);
            const Box pieces[] = {
                ScreenBoxOf(c->buttonUndo->GetNode()),    ScreenBoxOf(c->buttonHint->GetNode()),
                ScreenBoxOf(c->buttonShuffle->GetNode()), ScreenBoxOf(c->buttonGiftChest->GetNode()),
                ScreenBoxOf(c->buttonPause->GetNode()),   ScreenBoxOf(c->topBar)};
            for (const Box& piece : pieces) {
                EXPECT_TRUE(piece.Inside(W, H)) << piece;
                EXPECT_FALSE(piece.Meets(tiles)) << piece << " on the board " << tiles;
                EXPECT_FALSE(piece.Meets(bar)) << piece << " on the tray " << bar;
            }
            // Something holds the tiles back: the largest scale, the width or the height.
            const float widthUsed = std::max(tiles.right - tiles.left, bar.right - bar.left) / W;
            const float heightUsed = (bar.bottom - tiles.top) / H;
            if (view->LayerScale() < GameLayout::MAX_TILE_SCALE * 0.99f) {
                EXPECT_TRUE(widthUsed > 0.6f || heightUsed > 0.6f) << widthUsed << " " << heightUsed;
            }
            // On a phone the tray spans the width unless the board needs its tiles smaller.
            if (!c->layout.wide && !*board) {
                EXPECT_GT((bar.right - bar.left) / W, 0.9f);
            }
            if (*board) continue;

            // A finger on the middle of a free tile's object picks that tile.
            Deal("abcabcabc");
            const RTTilePtr free = Board().SearchLayerForIndex(1)->TileAtCell(TOP_LEFT);
            ASSERT_NE(free, nullptr);
            TapScreen(screen(view->ViewOf(free.get())->GetNode()->WorldPosition()));
            ASSERT_EQ(TrayCount(), 1);
            EXPECT_EQ(Board().baggedTiles.arrayTiles.front()->cellIndex, TOP_LEFT);
            StepSeconds(1);
            // Flown into the tray, the tile has the tray's size: the board's.
            const engine::Node* picked = view->ViewOf(free.get())->GetNode();
            EXPECT_NEAR(screen(picked->TransformPoint({MapDimension::CellSize, 0})).x -
                            screen(picked->TransformPoint({-MapDimension::CellSize, 0})).x,
                        tileWidth, 0.5f);
        }
    }
    engine::Screen::SetSize(540, 960);
}

TEST_F(GameControllerTest, AWinWritesOneFileAFrameInOrderAndShowsThePopupOnlyOnceAllAreOnDisk) {
    struct Case {
        const char* name;
        bool closeAtOnce;
    };
    for (const Case k : {Case{"frame by frame", false}, Case{"closed on the winning frame", true}}) {
        SCOPED_TRACE(k.name);
        playerProgress.Config() = GameConfig{};
        playerProgress.UpdateGameConfig();
        std::filesystem::remove(DataPath("world_1"));
        Open();
        Deal(
            "bbbccc"
            "aaa");
        TapPicks(8);
        // Two matches made: the game in progress on disk holds the board.
        Controller()->SaveGameInProgress();
        // What is on disk: the level list's second level open, the record's coins, the game in
        // progress back to a fresh deal.
        auto listed = [this] {
            return std::filesystem::exists(DataPath("world_1")) &&
                   !testsupport::ReadRecord<GameLevelDataList>(ArchiveText("world_1")).dataList[1].isLocked;
        };
        auto paid = [this] {
            return testsupport::ReadRecord<GameConfig>(ArchiveText("game_config")).totalCoin > 300;
        };
        auto cleared = [] {
            auto stored = GameOnProgress::Load(1, 1);
            return stored && !stored->rtTileMap;
        };
        ASSERT_FALSE(listed() || paid() || cleared());

        GameController* c = Controller();
        engine::Vector2 at;
        ASSERT_TRUE(c->ScreenPointOfTile(PICKS[8].first, PICKS[8].second, &at));
        engine::EventSystem::PointerDown(-1, at);
        Step();
        ASSERT_TRUE(c->gameCompleted);
        if (k.closeAtOnce) {
            // A window closed now: nothing of the win is lost.
            engine::Scenes::Load("GameScene");
            Step();
            EXPECT_TRUE(listed() && paid() && cleared());
            WaitUntilPlaying();
            continue;
        }
        engine::EventSystem::PointerUp(-1, at);
        // Each frame adds at most one of the files, in the order that keeps the win: the record
        // before the list (a list ahead of it would stop the win being paid again), the record
        // before the game in progress is cleared.
        int seen = 0, frames = 0;
        for (; frames < 20 && !c->levelCompleted->IsOpen(); ++frames) {
            const int now = int{listed()} + int{paid()} + int{cleared()};
            EXPECT_LE(now - seen, 1);
            EXPECT_TRUE(!listed() || paid());
            EXPECT_TRUE(!cleared() || paid());
            seen = now;
            Step();
        }
        EXPECT_TRUE(c->levelCompleted->IsOpen());
        EXPECT_TRUE(listed() && paid() && cleared());
        EXPECT_GE(frames, 3);
    }
}

// A pick is decided by what the board made of it, never counted before the tray took it.
// Picks in PICKS order; the deal puts the listed pictures on the first six picked tiles.
TEST_F(GameControllerTest, APicksMatchLossOrRefusalComesFromTheMoveTheBoardReturns) {
    AdFillMode::SetOverride(AdFill::NoFill);
    struct Case {
        const char* what;
        // Layer 0's six tiles, then layer 1's three (PICKS takes layer 1 first).
        std::string deal;
        // A seventh tile slipped into the tray before the tap, as a lost game an older build
        // saved would hold.
        bool seventh;
        int32_t tray;
        int32_t matches;
        bool revive;
    };
    const std::vector<Case> cases = {
        {"a pair in six: the third matches",
         "cdeaff"
         "aab",
         false, 4, 1, false},
        {"six without a pair: the seventh loses",
         "defgab"
         "abc",
         false, 7, 0, true},
        {"a full tray takes nothing, not even a pair's third",
         "cdeaff"
         "aab",
         true, 7, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Deal(c.deal);
        TapPicks(6);
        ASSERT_EQ(TrayCount(), 6);
        if (c.seventh) {
            auto extra = std::make_shared<RTTileData>();
            extra->textureKey = 25;
            extra->cellIndex = 700;
            Board().baggedTiles.AddTileToBagged(extra);
        }
        GameController* ctrl = Controller();
        TapTile(PICKS[6].first, PICKS[6].second);
        StepSeconds(0.6);
        EXPECT_EQ(TrayCount(), c.tray);
        EXPECT_EQ(ctrl->gameOnprogress->currentMatches, c.matches);
        EXPECT_EQ(ctrl->gameOnprogress->timeProgress, 3 * c.matches);
        EXPECT_EQ(ctrl->revive->IsOpen(), c.revive);
        EXPECT_FALSE(ctrl->gameCompleted);
        engine::Scenes::Load("GameScene");
        Step(2);
    }
    AdFillMode::SetOverride(std::nullopt);
}

// A save keeps only a position the player could have reached and played on from.
TEST_F(GameControllerTest, ALostGameIsNeverSavedAndASavedLostOrDamagedGameStartsAfresh) {
    AdFillMode::SetOverride(AdFill::NoFill);
    // Closed under the revive offer: what was saved before stays (here the prepared record).
    Open();
    Deal(
        "defgab"
        "abc");
    Controller()->gameOnprogress->currentMatches = 1;
    TapPicks(7);
    StepSeconds(0.6);
    ASSERT_TRUE(Controller()->revive->IsOpen());
    engine::Scenes::Load("GameScene");
    Step(2);
    auto stored = GameOnProgress::Load(1, 1);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->rtTileMap) << "the lost game was written";
    AdFillMode::SetOverride(std::nullopt);

    // Records an older build could leave: each opens as a fresh deal, never a crash.
    struct Case {
        const char* what;
        std::function<void(GameOnProgress&)> damage;
    };
    const std::vector<Case> cases = {
        {"seven in the tray",
         [](GameOnProgress& r) {
             for (int i = 0; i < 7; ++i) {
                 auto t = std::make_shared<RTTileData>();
                 t->textureKey = i;
                 t->cellIndex = 600 + 2 * i;
                 r.rtTileMap->baggedTiles.AddTileToBagged(t);
             }
         }},
        {"two tiles of the level map on one cell",
         [](GameOnProgress& r) {
             r.tileMap.layers[0].arrayTile[1].cellIndex = r.tileMap.layers[0].arrayTile[0].cellIndex;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        GameOnProgress record = GameOnProgress::CreatePrepared(1, 1, Controller()->gameOnprogress->tileMap);
        record.rtTileMap = std::make_unique<RTTileMap>(RTTileMap::CreateFromTileMap(record.tileMap));
        record.currentMatches = 1;
        c.damage(record);
        ASSERT_TRUE(LocalArchive::WriteText(record.GetFilePath(), record.ToJsonText()));
        engine::Scenes::Load("GameScene");
        WaitUntilPlaying();
        EXPECT_EQ(TrayCount(), 0);
        EXPECT_EQ(Controller()->gameOnprogress->currentMatches, 0);
        EXPECT_EQ(Board().FlatTileMap().size(), 9u);
    }
}

// The window closed while a hint's tiles fly: the save holds the position from before the hint
// (its match not yet made), or, once they have landed, the one after.
TEST_F(GameControllerTest, QuittingDuringAHintSavesThePositionBeforeItOrAfterItLanded) {
    struct Case {
        const char* what;
        double after;
        int32_t matches;
        size_t tilesLeft;
    };
    const std::vector<Case> cases = {
        {"mid-flight", 0.2, 1, 6},
        {"landed", 0.8, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Deal(
            "bbbccc"
            "aaa");
        TapPicks(3);
        ASSERT_EQ(Controller()->gameOnprogress->currentMatches, 1);
        const std::string before = Board().ToJsonText();
        Press("ButtonHint");
        StepSeconds(c.after);
        engine::Scenes::Load("GameScene");
        WaitUntilPlaying();
        EXPECT_EQ(Controller()->gameOnprogress->currentMatches, c.matches);
        EXPECT_EQ(Board().FlatTileMap().size(), c.tilesLeft);
        EXPECT_EQ(TrayCount(), 0);
        if (c.matches == 1) {
            EXPECT_EQ(Board().ToJsonText(), before);
        }
        // The next case starts from a fresh deal.
        Controller()->gameOnprogress->currentMatches = 0;
        GameOnProgress::CreatePrepared(1, 1, Controller()->gameOnprogress->tileMap).Save();
    }
}

// Pause and the gift box pressed a moment after a pick are the player's, not lost to the tap's guard.
TEST_F(GameControllerTest, PauseAndTheGiftBoxPressedDuringTheTapGuardOpenOnceItEnds) {
    struct Case {
        const char* button;
        bool (*open)(const GameController*);
    };
    const std::vector<Case> cases = {
        {"ButtonPause", [](const GameController* c) { return c->pause->IsOpen(); }},
        {"ButtonGiftBox", [](const GameController* c) { return c->giftChestController->IsOpen(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Open();
        Deal("abcabcabc");
        TapTile(1, TOP);
        ASSERT_TRUE(Controller()->suspendTouchOnMap) << "inside the guard";
        Press(c.button);
        StepSeconds(0.6);
        EXPECT_TRUE(c.open(Controller()));
        EXPECT_FALSE(Controller()->IsPlaying());
        engine::Scenes::Load("GameScene");
        Step(2);
    }
}

// The bonus chests open on a level's first win only: the last level of the last world stays the
// furthest after it is won, and its replays show no chests.
TEST_F(GameControllerTest, BonusChestsComeWithTheFirstWinOnlyEvenOnTheLastLevel) {
    WriteResource("data/worlds", R"({"dataList":[{"worldID":1,"title":"Orchard","isLocked":false}]})");
    WriteResource("data/world_1/levels",
                  R"({"dataList":[{"levelID":1,"title":"1","thumbIndex":1,"levelReward":{"threeStarCoin":20,)"
                  R"("keyCount":1,"arrayBonus":[{"bonusKind":1,"amount":5},{"bonusKind":1,"amount":5}]}}]})");
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first win" : "replay");
        Open();
        Deal(
            "bbbccc"
            "aaa");
        TapPicks(9);
        StepSeconds(1.5);
        GameController* c = Controller();
        ASSERT_TRUE(c->gameCompleted);
        EXPECT_EQ(c->levelBonusController->IsOpen(), first);
        EXPECT_EQ(c->levelCompleted->IsOpen(), !first);
        engine::Scenes::Load("GameScene");
        Step(2);
    }
}

// The level-completed popup shows the coins as a plain number, and the full star chest sparkles.
TEST_F(GameControllerTest, TheCompletedPopupShowsItsCoinsAndTheFullChestsSparkle) {
    ChestRewardDataList table;
    ChestReward chest;
    chest.title = "Bronze chest";
    chest.totalStar = 3;
    table.chestRewards = {chest};
    Open();
    playerProgress.chestRewardDataList = std::make_shared<ChestRewardDataList>(table);
    Deal(
        "bbbccc"
        "aaa");
    TapPicks(9);
    StepSeconds(1.5);
    GameController* c = Controller();
    ASSERT_TRUE(c->levelCompleted->IsOpen());
    EXPECT_EQ(c->levelCompleted->CoinsText(), "20");
    ASSERT_TRUE(playerProgress.ChestFull());
    bool sparkling = false;
    for (size_t i = 0; i < c->levelCompleted->ChestFullEffects()->ChildCount(); ++i) {
        auto* emitter =
            c->levelCompleted->ChestFullEffects()->Child(i)->GetComponent<engine::ParticleEmitter>();
        sparkling = sparkling || (emitter && emitter->IsPlaying());
    }
    EXPECT_TRUE(sparkling);
}
