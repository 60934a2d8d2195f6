#include <functional>
#include <string>

#include "MenuTestSupport.h"
#include "content/Constant.h"
#include "content/SceneNames.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "menus/BestTimesPopup.h"
#include "menus/EditAvatarPopup.h"
#include "menus/EditNamePopup.h"
#include "menus/MainMenuScene.h"
#include "menus/MoreGamesPopup.h"
#include "menus/PanelDailyChestController.h"
#include "menus/ProfilePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingsPopup.h"
#include "menus/TutorialPopup.h"
#include "ui_kit/Popup.h"
#include "ui_kit/ThemesPopup.h"

using engine::Scenes;

// The main menu's dialogs lead from one to the next: each closes before the next opens, and
// the ones reached from the profile come back to it.
class MenuDialogsTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::EventSystem::Reset();
        engine::EventSystem::Install();
        Scenes::Register(SceneNames::MAINMENU, MainMenuScene::Build);
        LoadLikeStartUp();
        Scenes::Load(SceneNames::MAINMENU);
        engine.StepSeconds(1.5);
        menu = engine.Root()->GetComponent<MenuController>();
        ASSERT_NE(menu, nullptr);
        // Today's chest would sit over the dialogs.
        if (PanelDailyChestController* chest = menu->dailyChestController) {
            chest->OnButtonCloseClicked();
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
        std::string open;
        const Popup* all[] = {menu->settings,   menu->profile,   menu->editName,
                              menu->editAvatar, menu->bestTimes, menu->moreGames,
                              menu->tutorial,   menu->themes,    menu->rateUs};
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
        EXPECT_EQ(OpenDialogs(), "") << "the settings card closes first";
        engine.StepSeconds(1);
        EXPECT_EQ(OpenDialogs(), c.opens);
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
    EXPECT_FALSE(RecordOnDisk().soundEnable);
    EXPECT_FALSE(RecordOnDisk().vibraEnable);
    settings.OnButtonSettingsMusicClicked();
    EXPECT_EQ(settings.MusicShownOn(), GlobalData::gameConfig->musicEnable);
    EXPECT_EQ(settings.FairShownOn(), GlobalData::FairDealsEnabled());
}

TEST_F(MenuDialogsTest, NameAvatarAndBestTimesComeBackToTheProfile) {
    struct Case {
        const char* what;
        std::function<void(ProfilePopup&)> choose;
        std::string opens;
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
    menu->OnButtonProfileClicked();
    engine.StepSeconds(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(OpenDialogs(), "PanelProfile");
        c.choose(*menu->profile);
        engine.StepSeconds(1);
        EXPECT_EQ(OpenDialogs(), c.opens);
        c.leave(*menu);
        engine.StepSeconds(1);
    }
    EXPECT_EQ(OpenDialogs(), "PanelProfile");
    EXPECT_EQ(MenuController::StoredUserName(), "Ada");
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
    menu->editName->NameField()->SetText("   ");
    menu->editName->OnButtonEditNameSaveClicked();
    engine.StepSeconds(1);
    EXPECT_EQ(OpenDialogs(), "PanelEditName");
    EXPECT_FALSE(engine::Settings::HasKey(Constant::PREF_USER_NAME));
}
