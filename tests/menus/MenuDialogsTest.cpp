/*
 * Drives the main menu's dialogs mostly by calling their button handlers, steps engine time so
 * that one can close and the next open, and then compares the open panels, the shown texts and the
 * stored values. SetUp loads the menu scene and clears away the daily chest, and the tests reach
 * each dialog through the MenuController it found. State held in static services, such as the link
 * opener, the desktop's motion answer and the input system, outlasts a single test and is put back
 * by the code that changed it.
 */
#include <functional>
#include <optional>
#include <string>

#include "MenuTestSupport.h"
#include "content/Constant.h"
#include "content/RequestUrl.h"
#include "content/SceneNames.h"
#include "engine/Motion.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TextSize.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "menus/BestTimesPopup.h"
#include "menus/DailyDealPopup.h"
#include "menus/EditAvatarPopup.h"
#include "menus/EditNamePopup.h"
#include "menus/MainMenuScene.h"
#include "menus/MoreGamesPopup.h"
#include "menus/PanelDailyChestController.h"
#include "menus/ProfilePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingsPopup.h"
#include "menus/TutorialPopup.h"
#include "progress/DailyPlay.h"
#include "progress/DailyRecord.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/Popup.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ThemesPopup.h"
#include "ui_kit/ToastDialog.h"
#include "ui_kit/ToastStack.h"

using engine::Scenes;

// The main menu's dialogs lead from one to the next: each closes before the next opens, and
// the ones reached from the profile come back to it.
class MenuDialogsTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        // The scene must be registered before Load can find it by name. The builder runs at load
        // time and works on the fixture's own playerProgress, which is why the tests can compare a
        // dialog with that record.
        Scenes::Register(SceneNames::MAINMENU,
                         [this](engine::Node* root) { MainMenuScene::Build(root, playerProgress); });
        LoadLikeStartUp();
        Scenes::Load(SceneNames::MAINMENU);
        engine.StepSeconds(1.5);
        menu = engine.Root()->GetComponent<MenuController>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use menu
        // without checking it for null.
        ASSERT_NE(menu, nullptr);
        // Today's chest would sit over the dialogs.
        if (PanelDailyChestController* chest = menu->dailyChestController) {
            chest->OnButtonCloseClicked();
            // The menu drops its pointer once the panel has been told to close, so nothing reaches
            // the chest through the menu afterwards.
            menu->dailyChestController = nullptr;
        }
        engine.Step(2);
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        MenuTest::TearDown();
    }

    // Whichever dialogs of the menu are open, by their panels' names.
    std::string OpenDialogs() const {
        // Names are joined by a space in the order of the array, so a profile still open under the
        // name card gives "PanelProfile PanelEditName" and fails a comparison with one name. An
        // empty result means that none of the listed dialogs is open. A dialog missing from the
        // array goes unnoticed, so a new one has to be added here.
        std::string open;
        const Popup* all[] = {menu->settings,  menu->profile,   menu->editName, menu->editAvatar,
                              menu->bestTimes, menu->moreGames, menu->tutorial, menu->themes,
                              menu->rateUs,    menu->dailyDeal};
        for (const Popup* popup : all) {
            if (popup && popup->IsOpen()) open += (open.empty() ? "" : " ") + popup->GetNode()->name;
        }
        return open;
    }

    MenuController* menu = nullptr;
};

TEST_F(MenuDialogsTest, SettingsClosesBeforeHowToPlayOrMoreGamesOpens) {
    struct Case {
        const char* what;
        std::function<void(SettingsPopup&)> choose;
        // What OpenDialogs returns once the choice has played out; empty when nothing should
        // follow the settings.
        std::string opens;
    };
    const Case cases[] = {
        {"how to play", [](SettingsPopup& s) { s.OnButtonSettingsGamePlayClicked(); }, "PanelTutorial"},
        {"more games", [](SettingsPopup& s) { s.OnButtonSettingsMoreGamesClicked(); }, "PanelMoreGames"},
        {"close", [](SettingsPopup& s) { s.OnButtonSettingsCloseClicked(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->OnButtonSettingsClicked();
        engine.StepSeconds(0.5);
        ASSERT_EQ(OpenDialogs(), "PanelSettings");
        c.choose(*menu->settings);
        // No engine step lies between the press and this check, so the card has to count as closed
        // when the handler returns, and the next dialog may open only during the second that
        // follows.
        EXPECT_EQ(OpenDialogs(), "") << "the settings card closes first";
        engine.StepSeconds(1);
        EXPECT_EQ(OpenDialogs(), c.opens);
        // Closes whichever dialog this case opened, because the next case starts by opening the
        // settings from a bare menu.
        if (menu->tutorial->IsOpen()) menu->tutorial->OnButtonTutorialCloseClicked();
        if (menu->moreGames->IsOpen()) menu->moreGames->OnButtonMoreGamesCloseClicked();
        engine.StepSeconds(1);
        ASSERT_EQ(OpenDialogs(), "");
    }
}

TEST_F(MenuDialogsTest, TheSwitchesShowWhatTheRecordHolds) {
    menu->OnButtonSettingsClicked();
    engine.StepSeconds(0.5);
    SettingsPopup& settings = *menu->settings;
    EXPECT_TRUE(settings.SoundShownOn());
    EXPECT_TRUE(settings.VibraShownOn());
    settings.OnButtonSettingsSoundClicked();
    settings.OnButtonSettingsVibraClicked();
    EXPECT_FALSE(settings.SoundShownOn());
    EXPECT_FALSE(settings.VibraShownOn());
    // Read with no step after the presses: the handlers themselves must have stored the change.
    EXPECT_FALSE(RecordOnDisk().soundEnable);
    EXPECT_FALSE(RecordOnDisk().vibraEnable);
    settings.OnButtonSettingsMusicClicked();
    // Compared with the record and not with a fixed value, so these two checks hold whatever the
    // defaults for music and fair deals are.
    EXPECT_EQ(settings.MusicShownOn(), playerProgress.Config().musicEnable);
    EXPECT_EQ(settings.FairShownOn(), playerProgress.FairDealsEnabled());
}

// Reduced motion shows the desktop's wish until pressed, then the player's; text size is normal
// until chosen. Both are stored at the press and their buttons say so.
TEST_F(MenuDialogsTest, MotionAndTextSizeSwitchesSayTheirStateAndStoreThePress) {
    // Stands in for the desktop's setting and answers that reduced motion is wanted. It is set
    // before the card opens, so the first caption can show that wish.
    engine::Motion::SetDesktopAsk([] { return std::optional<bool>(true); });
    menu->OnButtonSettingsClicked();
    engine.StepSeconds(0.5);
    SettingsPopup& settings = *menu->settings;
    // Looks the label up again on each call, so it reads the text as it stands after the latest
    // press.
    auto caption = [&](const char* button) {
        return settings.GetNode()->FindChild(button)->FindChild("Label")->GetComponent<engine::Label>()->text;
    };
    EXPECT_EQ(caption("ButtonSettingsMotion"), "Reduced motion: On");
    EXPECT_EQ(caption("ButtonSettingsTextSize"), "Text size: Normal");
    settings.OnButtonSettingsMotionClicked();
    settings.OnButtonSettingsTextSizeClicked();
    EXPECT_EQ(caption("ButtonSettingsMotion"), "Reduced motion: Off");
    EXPECT_EQ(caption("ButtonSettingsTextSize"), "Text size: Large");
    EXPECT_FALSE(engine::Motion::Reduced()) << "the player's press wins over the desktop";
    // The fallback of -1 tells a stored "off" (0) apart from no stored choice at all. The desktop
    // still answers true here, so the 0 can only come from the press.
    EXPECT_EQ(engine::Settings::GetInt(engine::Motion::PREF_REDUCED_MOTION, -1), 0);
    EXPECT_EQ(engine::TextSize::Current(), engine::TextSize::Choice::Large);
    settings.OnButtonSettingsTextSizeClicked();
    EXPECT_EQ(caption("ButtonSettingsTextSize"), "Text size: Normal");
    // Removes the desktop answer and both stored choices, which would otherwise carry over into
    // whatever runs next in this process.
    engine::Motion::SetDesktopAsk({});
    engine::Settings::DeleteKey(engine::Motion::PREF_REDUCED_MOTION);
    engine::Settings::DeleteKey(engine::TextSize::PREF_TEXT_SIZE);
}

// A link that no browser or mail app opened says where it leads, so the tap is never lost.
TEST_F(MenuDialogsTest, ALinkNothingOpenedTellsThePlayerWhereItLeads) {
    std::vector<std::string> asked;
    bool opens = false;
    // The opener refers to the two locals above, so the test can change its answer later by
    // setting opens. For the same reason it is replaced with an empty one before the test ends and
    // the locals go away.
    MenuServices::SetUrlOpener([&](const std::string& url) {
        asked.push_back(url);
        return opens;
    });
    menu->OnButtonSettingsClicked();
    engine.StepSeconds(0.5);
    // Copies the texts of the toasts alive at the moment of the call; the newest is expected at
    // the back.
    auto toasts = [] {
        std::vector<std::string> texts;
        for (ToastDialog* t : PopupController::keepInstance->Toasts().Live())
            texts.push_back(t->lbMessage->text);
        return texts;
    };
    struct Case {
        // A pointer to the handler, called on the menu's settings popup, so that one loop covers
        // the three links.
        void (SettingsPopup::*press)();
        std::string url;
        std::string told;
    };
    const Case cases[] = {
        {&SettingsPopup::OnButtonSettingsContactUsClicked, RequestUrl::CONTACT_US_URL,
         "No mail app opened. Write to us at support@tessera.example"},
        {&SettingsPopup::OnButtonSettingsFollowUsClicked, RequestUrl::FOLLOW_US_URL,
         "No browser opened. The page is at social.example/tesseragame"},
        {&SettingsPopup::OnButtonSettingsPrivacyClicked, RequestUrl::PRIVACY_URL,
         "No browser opened. The page is at tessera.example/games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        (menu->settings->*c.press)();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), c.url);
        // The wording is checked twice, first as the function builds it from the link and then as
        // the toast shows it, so a failure tells which of the two went wrong.
        EXPECT_EQ(MenuServices::LinkNotOpenedMessage(c.url), c.told);
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), c.told);
    }
    // A link that opened says nothing more.
    engine.StepSeconds(5);
    // The five seconds before this let the earlier toasts run out; otherwise the empty list
    // expected below would prove nothing about this press.
    opens = true;
    menu->settings->OnButtonSettingsFollowUsClicked();
    EXPECT_TRUE(toasts().empty());
    MenuServices::SetUrlOpener({});
}

// The name card opens with the name the player has and takes typing at once, without a tap on
// the field; closing it lets go of the keyboard.
TEST_F(MenuDialogsTest, TheNameCardOpensWithTheNameAndTakesTypingAtOnce) {
    menu->OnButtonProfileClicked();
    engine.StepSeconds(0.6);
    menu->profile->OnButtonChangeNameClicked();
    engine.StepSeconds(0.45);
    ASSERT_TRUE(menu->editName->IsOpen());
    EXPECT_EQ(menu->editName->NameField()->Text(), "Joker");
    EXPECT_EQ(engine::EventSystem::Focused(), menu->editName->NameField());
    // The letter is appended, "Joker" becoming "Jokers", so the field must open with its caret at
    // the end and the old name not selected for replacement. The input is dispatched explicitly
    // before the text is read.
    engine::EventSystem::TextInput("s");
    engine::EventSystem::DispatchPending();
    engine.Step();
    EXPECT_EQ(menu->editName->NameField()->Text(), "Jokers");
    menu->editName->OnButtonEditNameCloseClicked();
    // Checked without a step, so the focus has to go in the close handler itself and not when some
    // later animation ends.
    EXPECT_EQ(engine::EventSystem::Focused(), nullptr);
}

TEST_F(MenuDialogsTest, NameAvatarAndBestTimesComeBackToTheProfile) {
    struct Case {
        const char* what;
        std::function<void(ProfilePopup&)> choose;
        std::string opens;
        // Leaves the opened card by the way under test: closing, saving or choosing.
        std::function<void(MenuController&)> leave;
    };
    const Case cases[] = {
        {"name, closed", [](ProfilePopup& p) { p.OnButtonChangeNameClicked(); }, "PanelEditName",
         [](MenuController& m) { m.editName->OnButtonEditNameCloseClicked(); }},
        {"name, saved", [](ProfilePopup& p) { p.OnButtonChangeNameClicked(); }, "PanelEditName",
         [](MenuController& m) {
             m.editName->NameField()->SetText("Ada");
             m.editName->OnButtonEditNameSaveClicked();
         }},
        {"avatar, chosen", [](ProfilePopup& p) { p.OnButtonChangeAvatarClicked(); }, "PanelEditAvatar",
         [](MenuController& m) { m.editAvatar->OnAvatarSelected(3); }},
        {"best times", [](ProfilePopup& p) { p.OnButtonBestTimesClicked(); }, "PanelBestTimes",
         [](MenuController& m) { m.bestTimes->OnButtonBestTimesCloseClicked(); }},
    };
    // The profile is opened once for all the cases. Each case relies on the one before it having
    // come back here.
    menu->OnButtonProfileClicked();
    engine.StepSeconds(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From the second case on, this also checks the return from the previous card; the last
        // return is checked after the loop.
        ASSERT_EQ(OpenDialogs(), "PanelProfile");
        c.choose(*menu->profile);
        engine.StepSeconds(1);
        EXPECT_EQ(OpenDialogs(), c.opens);
        c.leave(*menu);
        engine.StepSeconds(1);
    }
    EXPECT_EQ(OpenDialogs(), "PanelProfile");
    // Read after all the cases, so the saved name and avatar must also have survived the visits to
    // the later cards.
    EXPECT_EQ(MenuController::StoredUserName(), "Ada");
    // The menu's own label and picture have to follow the stored values without the scene being
    // loaded again.
    EXPECT_EQ(menu->lbAvatarUserName->text, "Ada");
    EXPECT_EQ(engine::Settings::GetInt(Constant::PREF_AVATAR_INDEX, 0), 3);
    EXPECT_EQ(menu->imgAvatarThumb->texture, menu->arrayAvatars[3]);

    // The avatar card frames the stored choice when it opens again.
    menu->profile->OnButtonChangeAvatarClicked();
    engine.StepSeconds(1);
    EXPECT_EQ(menu->editAvatar->MarkedAvatar(), 3);
    menu->editAvatar->OnButtonEditAvatarCloseClicked();
    engine.StepSeconds(1);
    menu->profile->OnButtonProfileCloseClicked();
    engine.StepSeconds(1);
    EXPECT_EQ(OpenDialogs(), "");
}

TEST_F(MenuDialogsTest, ABlankNameIsRefusedAndTheCardStays) {
    menu->OnButtonProfileClicked();
    engine.StepSeconds(0.5);
    menu->profile->OnButtonChangeNameClicked();
    engine.StepSeconds(1);
    // Spaces only, so a check for an empty string alone would let this name through.
    menu->editName->NameField()->SetText("   ");
    menu->editName->OnButtonEditNameSaveClicked();
    engine.StepSeconds(1);
    EXPECT_EQ(OpenDialogs(), "PanelEditName");
    // Tests for the key and not its value, so even a default name written to the settings would
    // fail here.
    EXPECT_FALSE(engine::Settings::HasKey(Constant::PREF_USER_NAME));
}

// The daily deal's card: this month's days with their stars, the streak, today's best, and a
// result copied only once today is won, as the one line the record makes.
TEST_F(MenuDialogsTest, TheDailyCardShowsTheMonthAndCopiesOnlyAWonDay) {
    DailyRecord record;
    // The arguments are the day as year, month and day digits, the stars, the time in milliseconds
    // and the boosters used. The win added further down, 2 stars, 61'000 and 1, is copied as two
    // filled stars, 1:01 and 1 booster.
    record.RecordWin(20260228, 3, 50'000, 0);
    record.RecordWin(20260313, 2, 90'000, 0);
    record.RecordWin(20260314, 3, 75'000, 2);
    record.RecordPlayed(20260310);
    // The card is not handed this record, so it has to be saved before the card opens; the same
    // goes for the win added later.
    ASSERT_TRUE(record.Save());
    // A marker text: if the copy button wrote anything before a win, this would be gone.
    engine::Clipboard::SetText("what the player had");

    menu->OnButtonDailyDealClicked();
    engine.StepSeconds(1);
    ASSERT_EQ(OpenDialogs(), "PanelDailyDeal");
    // Kept through the closing and reopening below, since the menu shows the same popup object
    // again.
    DailyDealPopup& card = *menu->dailyDeal;
    EXPECT_EQ(card.DateText(), "Sunday, 15 March");
    // The 13th and 14th make two. The win of 28 February lies before a gap, and the 10th was
    // played but not won, so neither counts. Winning the 15th makes it three.
    EXPECT_EQ(card.StreakText(), "Streak: 2 days") << "today open: the streak runs to yesterday";
    EXPECT_EQ(card.TodayText(), "A fresh deal for everyone today");
    // A day without a record gives -1 and a day played but not won gives 0. The 15th is still -1
    // although the card is open, so looking at the card does not count as playing. Day 32 lies
    // outside the month and also gives -1.
    struct Day {
        int32_t day;
        int32_t stars;
    };
    for (const Day d :
         {Day{1, -1}, Day{10, 0}, Day{13, 2}, Day{14, 3}, Day{15, -1}, Day{31, -1}, Day{32, -1}})
        EXPECT_EQ(card.StarsOfDay(d.day), d.stars) << "day " << d.day;
    EXPECT_EQ(
        Find(card.GetNode(), "ButtonDailyDealPlay")->FindChild("Label")->GetComponent<engine::Label>()->text,
        "Play");

    card.OnButtonDailyDealCopyClicked();
    engine.StepSeconds(0.5);
    EXPECT_EQ(engine::Clipboard::Text(), "what the player had") << "nothing to share before a win";
    card.OnButtonDailyDealCloseClicked();
    engine.StepSeconds(1);
    EXPECT_EQ(OpenDialogs(), "");
    EXPECT_EQ(Scenes::CurrentName(), SceneNames::MAINMENU);

    // Today won: the card says so and the copy is the record's line.
    record.RecordWin(20260315, 2, 61'000, 1);
    ASSERT_TRUE(record.Save());
    menu->OnButtonDailyDealClicked();
    engine.StepSeconds(1);
    EXPECT_EQ(card.StreakText(), "Streak: 3 days");
    EXPECT_EQ(card.TodayText(), "Today's best: 1:01");
    EXPECT_EQ(card.StarsOfDay(15), 2);
    EXPECT_EQ(
        Find(card.GetNode(), "ButtonDailyDealPlay")->FindChild("Label")->GetComponent<engine::Label>()->text,
        "Play again");
    card.OnButtonDailyDealCopyClicked();
    EXPECT_EQ(engine::Clipboard::Text(), "Tessera daily 2026-03-15: \u2605\u2605\u2606 in 1:01, 1 booster");
    // Compares the whole stored record with the one saved above, so two openings and two presses
    // of the copy button must have left no trace in it.
    EXPECT_EQ(DailyRecord::Load().ToJsonText(), record.ToJsonText()) << "the card writes nothing";
}

// Play on the card opens the game scene on today's deal, whatever the player's own locks.
TEST_F(MenuDialogsTest, PlayOnTheDailyCardOpensTodaysDealInTheGame) {
    // An empty scene is enough, as only the change of scene and the deal prepared for it are
    // checked.
    Scenes::Register(SceneNames::GAMEPLAY, [](engine::Node*) {});
    menu->OnButtonDailyDealClicked();
    engine.StepSeconds(1);
    menu->dailyDeal->OnButtonDailyDealPlayClicked();
    engine.StepSeconds(3);
    EXPECT_EQ(Scenes::CurrentName(), SceneNames::GAMEPLAY);
    // Read from the player's progress, where the game finds the deal to play. World, level and
    // seed are then matched with today's deal worked out separately.
    const std::optional<DailyDeal> playing = DailyPlay::Current(playerProgress);
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->date, 20260315);
    const std::optional<DailyDeal> today = DailyPlay::Today();
    ASSERT_TRUE(today);
    EXPECT_EQ(playing->worldID, today->worldID);
    EXPECT_EQ(playing->levelID, today->levelID);
    EXPECT_EQ(playing->seed, today->seed);
    // The game scene here is empty, so the day is marked as played on the way out of the menu and
    // not by the game itself.
    EXPECT_TRUE(DailyRecord::Load().Of(20260315)) << "opened counts as played";
}
