/*
 * Runs the real loading and menu scenes on simulated time and checks what the player sees along
 * with what reaches the disk. RegisterGameScenes gives the scene names their builders; a test then
 * loads a scene, steps frames and looks up the controllers in the new tree. Tests that go straight
 * to the menu call LoadLikeStartUp first, since the loading scene is not there to fill the record
 * and worlds. Each scene load replaces the tree, so panel pointers are looked up again after it,
 * while services that must live on hang under the kept root.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "content/Constant.h"
#include "content/SceneNames.h"
#include "engine/DataFolder.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "menus/BestTimesPopup.h"
#include "menus/ChapterLevelScene.h"
#include "menus/DailyChestItem.h"
#include "menus/EditNamePopup.h"
#include "menus/InsideVerb.h"
#include "menus/LoadingScene.h"
#include "menus/LoadingSceneController.h"
#include "menus/MainMenuScene.h"
#include "menus/PanelDailyChestController.h"
#include "menus/ProfilePopup.h"
#include "menus/TypeVerb.h"
#include "services/AdManager.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseVideoPanel.h"
#include "services/SoundManager.h"

using engine::Scenes;

namespace {

// Only stores the builders; nothing is built until Scenes::Load. They hold a reference to the
// progress, which must outlive them. In the fixture it does, being declared before the engine and
// so destroyed after it.
void RegisterGameScenes(PlayerProgress& playerProgress) {
    Scenes::Register(SceneNames::LOADING,
                     [&playerProgress](engine::Node* root) { LoadingScene::Build(root, playerProgress); });
    Scenes::Register(SceneNames::MAINMENU,
                     [&playerProgress](engine::Node* root) { MainMenuScene::Build(root, playerProgress); });
    Scenes::Register(SceneNames::CHAPTERLEVEL, [&playerProgress](engine::Node* root) {
        ChapterLevelScene::Build(root, playerProgress);
    });
}

}  // namespace

TEST_F(MenuTest, FirstStartLoadsEverythingAndOpensTheMenuOnlyOnceTheBarIsFull) {
    // No LoadLikeStartUp here: filling the record and the worlds is what the loading scene has to
    // show it does.
    RegisterGameScenes(playerProgress);
    ASSERT_TRUE(Scenes::Load(SceneNames::LOADING));
    auto* loading = engine.Root()->GetComponent<LoadingSceneController>();
    ASSERT_NE(loading, nullptr);

    int lastTask = 0;
    float lastWidth = 0;
    // 600 frames is a ten-second limit, so a stuck start fails instead of hanging. Task and width
    // are read before each step because the step that opens the menu takes the loading controller
    // away; what remains is the state of its last frame.
    for (int frame = 0; frame < 600 && Scenes::CurrentName() == SceneNames::LOADING; ++frame) {
        lastTask = loading->currentTask;
        lastWidth = loading->panelProgress->Width();
        engine.Step();
    }
    ASSERT_EQ(Scenes::CurrentName(), SceneNames::MAINMENU);
    EXPECT_EQ(lastTask, 4);
    EXPECT_FLOAT_EQ(lastWidth, 760);
    // Two frame waits, 0.55 s of waits and four 0.3 s bar steps.
    EXPECT_NEAR(engine::Time::time(), 1.8, 0.15);

    EXPECT_TRUE(FileExists("game_config"));
    // A first start writes the player's record but no world list, as no world has changed yet.
    EXPECT_FALSE(FileExists("game_worlds"));
    ASSERT_TRUE(playerProgress.gameWorldDataList);
    EXPECT_FALSE(playerProgress.gameWorldDataList->dataList.empty());
    ASSERT_NE(ResourceManager::instance, nullptr);
    EXPECT_TRUE(ResourceManager::instance->themeBackground);
    EXPECT_FALSE(ResourceManager::instance->arrayTiles.empty());
}

TEST_F(MenuTest, SecondStartUpInOneRunKeepsTheFirstKeptObject) {
    RegisterGameScenes(playerProgress);
    ASSERT_TRUE(Scenes::Load(SceneNames::LOADING));
    // One frame is enough for the first kept object to appear. Loading the scene again in the same
    // run then brings a second candidate.
    engine.Step();
    KeepObject* first = KeepObject::instance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Scenes::Load(SceneNames::LOADING));
    engine.Step(3);
    EXPECT_EQ(KeepObject::instance, first);
    int alive = 0;
    // The instance pointer alone would not reveal a duplicate still hanging under the kept root,
    // so those alive are counted.
    for (size_t i = 0; i < Scenes::KeptRoot()->ChildCount(); ++i) {
        if (Scenes::KeptRoot()->Child(i)->GetComponent<KeepObject>()) ++alive;
    }
    EXPECT_EQ(alive, 1);
}

TEST_F(MenuTest, DailyChestIsOfferedOnEveryVisitUntilCollectedAndAtMostOncePerSecond) {
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    // The time the daily reset left in the record, kept to show that an offer replaces it.
    const std::string midnight = playerProgress.Config().askTime;

    // Loads the menu, lets a second pass and returns the panel, or null if none is up. The pointer
    // is good only until the panel closes or the next scene loads.
    auto visitMenu = [&] {
        Scenes::Load(SceneNames::MAINMENU);
        engine.StepSeconds(1.0);
        return engine.Root()->GetComponentInChildren<PanelDailyChestController>();
    };

    PanelDailyChestController* panel = visitMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetNode()->ActiveInHierarchy());
    const std::string offeredAt = RecordOnDisk().askTime;
    EXPECT_NE(offeredAt, midnight);

    // Back within the second: the panel goes for this visit.
    engine.Step();
    EXPECT_EQ(visitMenu(), nullptr);
    // A refused offer must leave the stored time alone; if each visit moved it on, frequent visits
    // could put the offer off without end.
    EXPECT_EQ(RecordOnDisk().askTime, offeredAt);

    // Closing without collecting leaves the day's chest to be offered again.
    engine.StepSeconds(1.5);
    panel = visitMenu();
    ASSERT_NE(panel, nullptr);
    panel->OnButtonCloseClicked();
    engine.Step();
    EXPECT_FALSE(RecordOnDisk().gainedDaily);

    playerProgress.Config().gainedDaily = true;
    playerProgress.UpdateGameConfig();
    // Two seconds are enough for a new offer by time, so the panel's absence comes from
    // gainedDaily alone.
    engine.StepSeconds(2);
    EXPECT_EQ(visitMenu(), nullptr);
}

TEST_F(MenuTest, EscapeClosesTheDailyChestAsItsCloseButtonDoes) {
    // The event system is shared by the whole process: it is reset before use so that nothing from
    // another test is left in it, and again at the end. Install makes it ready for the Escape key.
    engine::EventSystem::Reset();
    engine::EventSystem::Install();
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    Scenes::Load(SceneNames::MAINMENU);
    engine.StepSeconds(1.0);
    auto* panel = engine.Root()->GetComponentInChildren<PanelDailyChestController>();
    ASSERT_NE(panel, nullptr);
    engine::EventSystem::Key("Escape");
    engine.Step(2);
    EXPECT_EQ(engine.Root()->GetComponentInChildren<PanelDailyChestController>(), nullptr);
    // Escape counts as closing, not collecting, so the chest can still be offered again that day.
    EXPECT_FALSE(RecordOnDisk().gainedDaily);
    engine::EventSystem::Reset();
}

// The chests, their counter and buttons sit on a card like every popup's, not loose over the menu,
// and the card fits the window whatever its shape.
TEST_F(MenuTest, DailyChestSitsOnItsCardInsideTheWindow) {
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    struct Window {
        int width, height;
    };
    for (const Window w : {Window{540, 960}, Window{1080, 2400}, Window{900, 900}, Window{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        // The size is set before the menu is loaded, so the scene is built for this shape and not
        // stretched from the last one.
        engine::Screen::SetSize(w.width, w.height);
        // Each round needs a new offer: the flag is cleared, and the 1.5 s below takes the clock
        // more than a second past the previous round's offer.
        playerProgress.Config().gainedDaily = false;
        engine.StepSeconds(1.5);
        Scenes::Load(SceneNames::MAINMENU);
        engine.StepSeconds(1.5);
        auto* panel = engine.Root()->GetComponentInChildren<PanelDailyChestController>();
        ASSERT_NE(panel, nullptr);
        // What a chest's opening shows, shown at once.
        panel->btnCollect->GetNode()->SetActive(true);
        panel->btnCollectDouble->GetNode()->SetActive(true);
        panel->panelCoin->SetActive(true);
        // The parts just switched on change the layout, so frames and a layout pass come before
        // their boxes are read.
        engine.Step(2);
        engine::UiSystem::Layout();
        engine::Node* card = Find(panel->GetNode(), "Card");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetComponent<engine::Image>(), nullptr);
        const engine::Rect window{0, 0, static_cast<float>(w.width), static_cast<float>(w.height)};
        const engine::Rect onCard = ScreenRectOf(card);
        EXPECT_TRUE(Within(onCard, window));
        for (engine::Node* part :
             {panel->leftChest->GetNode(), panel->centerChest->GetNode(), panel->rightChest->GetNode(),
              panel->panelCoin, panel->btnCollect->GetNode(), panel->btnCollectDouble->GetNode()}) {
            SCOPED_TRACE(part->name);
            // Both checks are needed: a part could lie over the card by chance without belonging
            // to it, or belong to it and stick out.
            EXPECT_TRUE(part->IsDescendantOf(card));
            EXPECT_TRUE(Within(ScreenRectOf(part), onCard));
        }
        // The close button is held to the window only, not to the card.
        EXPECT_TRUE(Within(ScreenRectOf(panel->btnClose->GetNode()), window));
    }
    // The screen size is global, so the usual one is put back for the tests that follow.
    engine::Screen::SetSize(540, 960);
}

// The menu uses the window it has: its pieces inside at every shape, larger on a wide window
// (whose canvas is short), and spread over the height of a tall one.
TEST_F(MenuTest, TheMenuFitsAndUsesEveryWindowShape) {
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    // With the day's chest collected no panel comes up, and the menu is measured by itself.
    playerProgress.Config().gainedDaily = true;
    struct Window {
        int width, height;
        // The title's height on screen over the window's, and how low the buttons reach.
        float titleShare;
        float buttonsReach;
    };
    // The shares are lower bounds. At 540x960 the title must be taller than 0.12 × 960 = 115
    // pixels and the level button must end below 672. The tall window may have a smaller title but
    // has to reach lower, beyond 0.75 × 2400 = 1800.
    for (const Window w :
         {Window{540, 960, 0.12f, 0.70f}, Window{1080, 2400, 0.10f, 0.75f}, Window{900, 900, 0.14f, 0.70f},
          Window{1920, 1080, 0.14f, 0.70f}, Window{1280, 720, 0.14f, 0.70f}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        engine::Screen::SetSize(w.width, w.height);
        Scenes::Load(SceneNames::MAINMENU);
        engine.StepSeconds(1.5);
        engine::UiSystem::Layout();
        const auto W = static_cast<float>(w.width), H = static_cast<float>(w.height);
        for (const char* piece : {"Top Bar", "Centre"}) {
            engine::Node* node = Find(engine.Root(), piece);
            ASSERT_NE(node, nullptr);
            // Check answers with a text, and an empty one means the piece is inside; comparing it
            // with "" prints the complaint when it is not.
            EXPECT_EQ(InsideVerb::Check(node, W, H), "") << piece;
        }
        const engine::Rect title = ScreenRectOf(Find(engine.Root(), "Title"));
        EXPECT_GT(title.height / H, w.titleShare);
        // y grows downwards on the screen, so y plus height is the lower edge. The same holds for
        // the settings button and the logo below.
        const engine::Rect levels = ScreenRectOf(Find(engine.Root(), "ButtonChapter"));
        EXPECT_GT((levels.y + levels.height) / H, w.buttonsReach);
        // Nothing of the middle runs under the top bar.
        const engine::Rect settings = ScreenRectOf(Find(engine.Root(), "ButtonSettings"));
        EXPECT_LT(settings.y + settings.height, ScreenRectOf(Find(engine.Root(), "Logo Tile")).y);
    }
    engine::Screen::SetSize(540, 960);
}

TEST_F(MenuTest, EveryButtonOfTheDailyChestClicks) {
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    // The sound manager hangs under the kept root so that loading the menu does not remove it, and
    // it is there before the first click.
    auto* sound = Scenes::KeptRoot()->CreateChild("Sound")->AddComponent<SoundManager>();
    Scenes::Load(SceneNames::MAINMENU);
    engine.StepSeconds(1.0);
    auto* panel = engine.Root()->GetComponentInChildren<PanelDailyChestController>();
    ASSERT_NE(panel, nullptr);
    // Taken while the panel exists and held by the test, so it can still be asked after the panel
    // is gone.
    const engine::Signal closed = panel->Closed();
    EXPECT_FALSE(closed.Fired());
    // A chest with no video to open it, the collect buttons before anything is won, and the
    // close button last, since it takes the panel away.
    const char* presses[] = {"Chest", "ButtonCollect", "ButtonCollectDouble", "ButtonClose"};
    for (const char* name : presses) {
        SCOPED_TRACE(name);
        // Find returns the first match depth first, so one node named "Chest" is pressed.
        engine::Node* node = Find(panel->GetNode(), name);
        ASSERT_NE(node, nullptr);
        // The count is read before each press because exactly one sound is expected for each; a
        // button that played two would fail as well.
        const int before = sound->effectAudioSource.PlayCount();
        node->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(sound->effectAudioSource.PlayCount(), before + 1);
        EXPECT_EQ(sound->effectAudioSource.LastPlayed(), sound->buttonClicked.name);
    }
    // Removing the panel takes effect over the next frames, not inside the click.
    engine.Step(2);
    EXPECT_EQ(engine.Root()->GetComponentInChildren<PanelDailyChestController>(), nullptr);
    EXPECT_TRUE(closed.Fired());
}

namespace {

// Frames until the house video has paid (the panel shows the result), at most its countdown and a second.
template <typename Ready>
void StepUntil(Ready ready) {
    // The condition is tested before each step, so one that already holds costs no time. Running
    // out of frames is not reported here; the caller's own checks then fail.
    for (int frame = 0; frame < (HouseVideoPanel::COUNTDOWN_SECONDS + 1) * 60 && !ready(); ++frame) {
        engine::Runtime::StepFrames(1);
    }
}

// The player closes the finished video; the next one loads.
void CloseVideo() {
    auto* video = Scenes::KeptRoot()->GetComponentInChildren<HouseVideoPanel>();
    // ASSERT_NE leaves only this helper, so the calling test carries on after a failure.
    ASSERT_NE(video, nullptr);
    video->OnButtonCloseAdClicked();
}

}  // namespace

TEST_F(MenuTest, DailyChestPaysItsCoinsOnceAndDoubleForASecondVideo) {
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    // The ads live under the kept root too, as both rounds below load the menu anew.
    Scenes::KeptRoot()->CreateChild("Ads")->AddComponent<AdManager>();
    engine.StepSeconds(1);  // the house network loads its first video

    // The first round collects once, the second doubles. Both use the same progress, so the coins
    // add up and the starting total is read again each time.
    for (bool twice : {false, true}) {
        playerProgress.Config().gainedDaily = false;
        playerProgress.UpdateGameConfig();
        Scenes::Load(SceneNames::MAINMENU);
        engine.StepSeconds(1.5);
        auto* panel = engine.Root()->GetComponentInChildren<PanelDailyChestController>();
        ASSERT_NE(panel, nullptr);
        const int32_t before = playerProgress.Config().totalCoin;

        panel->OnChestClicked(panel->centerChest->GetNode());
        // The second choice must have no effect; the amount is later found on the centre chest,
        // which was pressed first.
        panel->OnChestClicked(panel->leftChest->GetNode());  // one chest per showing
        // rewardAmount stays 0 until the video has paid, which makes it the sign to wait for.
        StepUntil([panel] { return panel->rewardAmount > 0; });
        CloseVideo();
        engine.Step(2);  // the chest opens a frame later
        const int32_t amount = panel->rewardAmount;
        ASSERT_TRUE(amount == 50 || amount == 100 || amount == 150 || amount == 200 || amount == 300)
            << amount;
        EXPECT_EQ(panel->centerChest->lbAmount->text, "x" + std::to_string(amount));
        EXPECT_TRUE(panel->btnCollect->GetNode()->ActiveSelf());
        EXPECT_EQ(panel->lbCoin->text, std::to_string(before));

        int32_t paid = amount;
        if (twice) {
            panel->OnButtonCollectDoubleClicked();
            // For doubling, the amount is already above 0, so the wait is for suspendOnAnimate,
            // which shows that collecting has begun.
            StepUntil([panel] { return panel->suspendOnAnimate; });
            CloseVideo();
            paid = amount * 2;
        } else {
            panel->OnButtonCollectClicked();
        }
        // Were this counted, the total below would be too high: a chest of 100 would pay 200 in
        // the single round.
        panel->OnButtonCollectClicked();  // collecting has begun: ignored
        // The whole sum is on disk at once, before the coins have flown, so leaving during the
        // animation loses nothing.
        EXPECT_EQ(RecordOnDisk().totalCoin, before + paid);
        EXPECT_TRUE(RecordOnDisk().gainedDaily);
        // The counters show the old total until the first coin lands, then count the coins in as
        // they land, the card's and the menu's alike in every frame while the card is up; the card
        // goes once the moment is over (it destroys itself: only the menu's counter is read then).
        const engine::NodeRef card = panel->GetNode()->Ref();
        // This label belongs to the menu, so it can still be read when the card has gone.
        engine::Label* mainCoins = panel->lbMainCoin;
        engine.StepSeconds(0.5);
        EXPECT_EQ(panel->lbCoin->text, std::to_string(before));
        std::string cardShowed;
        for (int frame = 0; frame < 50; ++frame) {
            engine.Step();
            if (!card) break;
            ASSERT_EQ(panel->lbCoin->text, mainCoins->text) << "frame " << frame;
            // Keeps the last text the card showed while it was alive, which must be the full new
            // total.
            cardShowed = panel->lbCoin->text;
        }
        EXPECT_EQ(cardShowed, std::to_string(before + paid)) << "the card counted every coin in";
        EXPECT_EQ(mainCoins->text, std::to_string(before + paid));
        engine.StepSeconds(1);
        EXPECT_FALSE(card);
        EXPECT_EQ(engine.Root()->GetComponentInChildren<PanelDailyChestController>(), nullptr);
        // Gives the next video time to load for the second round; without one a chest could not be
        // opened.
        engine.StepSeconds(HouseAdNetwork::LOAD_SECONDS + 1);
    }
}

TEST_F(MenuTest, NameEditRefusesBlanksAndKeepsAnyNameWhileThePlateStaysInItsBox) {
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    Scenes::Load(SceneNames::MAINMENU);
    engine.StepSeconds(1);
    auto* menu = engine.Root()->GetComponent<MenuController>();
    ASSERT_NE(menu, nullptr);

    // A refused name must not create the key, and the plate goes on showing the default.
    menu->editName->NameField()->SetText(" \t ");
    menu->editName->OnButtonEditNameSaveClicked();
    EXPECT_FALSE(engine::Settings::HasKey(Constant::PREF_USER_NAME));
    EXPECT_EQ(menu->lbAvatarUserName->text, "Joker");

    menu->editName->NameField()->SetText("  Ada  ");
    menu->editName->OnButtonEditNameSaveClicked();
    EXPECT_EQ(MenuController::StoredUserName(), "Ada");
    EXPECT_EQ(menu->lbAvatarUserName->text, "Ada");
    engine.StepSeconds(1);

    std::string odd;
    // A round is four characters in nine bytes, so the name has 500 characters but 1125 bytes, and
    // a limit counted in bytes would show up here.
    for (int i = 0; i < 125; ++i)
        odd += "W\xD7\xA9\xF0\x9F\x98\x80\xC3\xA9";  // 500 characters, RTL and emoji
    menu->editName->NameField()->SetText(odd);
    menu->editName->OnButtonEditNameSaveClicked();
    // Reading the settings afresh shows that the save button wrote them out itself, since the test
    // makes no Save call.
    engine::Settings::Load();
    EXPECT_EQ(MenuController::StoredUserName(), odd);
    const float shown = menu->lbAvatarUserName->PreferredSize(menu->lbAvatarUserName->text).x;
    EXPECT_LE(shown, MenuController::MAX_NAME_WIDTH);
    // The plate behind the name grows with it, so its width is limited as well.
    EXPECT_LE(menu->imgAvatarBackground->GetNode()->GetComponent<engine::RectTransform>()->Width(),
              MenuController::MAX_NAME_WIDTH + 32 + 130);
    engine.StepSeconds(1);
}

TEST_F(MenuTest, TypedNameGoesThroughTheFocusedFieldAndIsStoredWholeButDrawnCut) {
    // Verbs and event system are both process-wide, so they are cleared here and again at the end.
    engine::ScriptVerbs::Reset();
    TypeVerb::Register();
    engine::EventSystem::Reset();
    engine::EventSystem::Install();
    const engine::ScriptVerb* type = engine::ScriptVerbs::Find("type");
    ASSERT_NE(type, nullptr);
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    Scenes::Load(SceneNames::MAINMENU);
    engine.StepSeconds(1);
    auto* menu = engine.Root()->GetComponent<MenuController>();
    ASSERT_NE(menu, nullptr);

    // Nothing has the focus yet: the line fails and says what to do.
    engine::EventSystem::Focus(nullptr);
    EXPECT_NE(type->run({"Ada"}).failure.find("press it first"), std::string::npos);

    // Emoji, right-to-left letters and accents: 100 words of four characters, 99 spaces, "!".
    std::vector<std::string> words(100,
                                   "\xF0\x9F\xA6\x8A\xD7\xA9\xC3\xAB"
                                   "a");
    words.back() += "!";
    // The verb receives separate words, and the field is expected to hold them joined by single
    // spaces, as built here.
    std::string odd = words.front();
    for (size_t i = 1; i < words.size(); ++i) odd += " " + words[i];
    size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters:
    // 400 in the words, 99 spaces and the "!" make 500.
    for (unsigned char c : odd) characters += (c & 0xC0) != 0x80;
    ASSERT_EQ(characters, 500u);
    engine::EventSystem::Focus(menu->editName->NameField());
    // The field is emptied so that the typed text is not added to a name already in it.
    menu->editName->NameField()->SetText("");
    EXPECT_TRUE(type->run(words).failure.empty());
    engine.Step();
    EXPECT_EQ(menu->editName->NameField()->Text(), odd);

    menu->editName->OnButtonEditNameSaveClicked();
    engine::Settings::Load();
    EXPECT_EQ(MenuController::StoredUserName(), odd);
    EXPECT_LE(menu->lbAvatarUserName->PreferredSize(menu->lbAvatarUserName->text).x,
              MenuController::MAX_NAME_WIDTH);
    engine.StepSeconds(1);
    engine::ScriptVerbs::Reset();
    engine::EventSystem::Reset();
}

TEST_F(MenuTest, TheProfileShowsTheStatisticsAndBestTimesAWorldAtATimeWithoutWriting) {
    RegisterGameScenes(playerProgress);
    LoadLikeStartUp();
    GameStatistics& stats = playerProgress.Statistics();
    // Two wins with a loss between them, so neither streak passes 1. The tiles, 24 + 6 + 30, give
    // the 60 expected below, and the times are in milliseconds.
    stats.CountWin(1, 1, 2, 83500, 24);
    stats.CountLoss(2, 6);
    stats.CountWin(3, 2, 1, 3725000, 30);
    ASSERT_TRUE(playerProgress.UpdateGameStatistics());
    Scenes::Load(SceneNames::MAINMENU);
    engine.StepSeconds(1);
    auto* menu = engine.Root()->GetComponent<MenuController>();
    ASSERT_NE(menu, nullptr);
    ProfilePopup* profile = menu->profile;
    BestTimesPopup* times = menu->bestTimes;
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(times, nullptr);

    menu->OnButtonProfileClicked();
    engine.StepSeconds(1);
    EXPECT_TRUE(profile->IsOpen());
    auto figure = [profile](const char* name) {
        return Find(profile->GetNode(), name)->GetComponent<engine::Label>()->text;
    };
    EXPECT_EQ(figure("Games Played"), "3");
    EXPECT_EQ(figure("Games Won"), "2");
    // Two of three is 66.67 percent, and the fraction is dropped rather than rounded up.
    EXPECT_EQ(figure("Win Rate"), "66%");
    EXPECT_EQ(figure("Current Streak"), "1");
    EXPECT_EQ(figure("Best Streak"), "1");
    EXPECT_EQ(figure("Tiles Cleared"), "60");
    // With no games there is nothing to divide by, so a dash stands in place of a rate.
    EXPECT_EQ(ProfilePopup::WinRateText(GameStatistics{}), "-");

    // The file names are taken just before the best times open, so that a file written while
    // browsing would stand out.
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolder::Path()))
        before.push_back(entry.path().filename().string());
    profile->OnButtonBestTimesClicked();
    engine.StepSeconds(1);
    EXPECT_FALSE(profile->IsOpen());
    EXPECT_TRUE(times->IsOpen());
    EXPECT_EQ(times->WorldTitle(), "Orchard");
    // Cells count from 0 and levels from 1, so cell 1 is level 2. Its 83500 ms are 83 whole
    // seconds, shown as 1:23; the level without a win shows a dash.
    EXPECT_EQ(times->LevelText(1), "2");
    EXPECT_EQ(times->TimeText(1), "1:23");
    EXPECT_EQ(times->TimeText(0), "-");
    // The world has fewer levels than there are cells, so the last cell stays hidden.
    EXPECT_FALSE(times->CellShown(BestTimesPopup::MAX_TIME_CELLS - 1));
    times->OnButtonBestTimesNextWorldClicked();
    // 3725000 ms are 3725 s: one hour, two minutes and five seconds. From an hour up the minutes
    // get two digits.
    EXPECT_EQ(times->TimeText(0), "1:02:05");
    // The first step goes back from world index 1 to 0, the second from 0 round to the end.
    times->OnButtonBestTimesPrevWorldClicked();
    times->OnButtonBestTimesPrevWorldClicked();  // round to the last world
    EXPECT_EQ(times->ShownWorldIndex(),
              static_cast<int32_t>(playerProgress.gameWorldDataList->dataList.size()) - 1);
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolder::Path()))
        after.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so both lists are sorted before they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after) << "browsing the worlds wrote a level list";

    // Closing the best times goes back to the profile.
    times->OnButtonBestTimesCloseClicked();
    engine.StepSeconds(1);
    EXPECT_FALSE(times->IsOpen());
    EXPECT_FALSE(times->GetNode()->ActiveSelf());
    EXPECT_TRUE(profile->IsOpen());
}
