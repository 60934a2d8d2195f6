#include "menus/MainMenuScene.h"
#include "menus/MenuFit.h"

#include <string>

#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "menus/BestTimesPopup.h"
#include "menus/DailyDealPopup.h"
#include "menus/EditAvatarPopup.h"
#include "menus/EditNamePopup.h"
#include "menus/MenuController.h"
#include "menus/MoreGamesPopup.h"
#include "menus/PanelDailyChestController.h"
#include "menus/ProfilePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingsPopup.h"
#include "menus/TutorialPopup.h"
#include "progress/GameSelection.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ThemesPopup.h"

using namespace engine;
using namespace MenuUi;

namespace {

// The position in this list is the avatar index kept in the settings, because Build loads the
// pictures into arrayAvatars in this order. Inserting or reordering entries would change the
// picture of players who have already chosen one; new avatars belong at the end. The first entry
// is also what the controller falls back to.
const char* const AVATARS[] = {"00_girl",    "01_boy",     "02_woman_curly", "03_man",
                               "04_grandma", "05_grandpa", "06_blond_woman", "07_bearded",
                               "08_dog",     "09_cat",     "10_fox",         "11_panda",
                               "12_koala",   "13_lion",    "14_frog",        "15_rabbit"};

Node* BuildTopBar(Node* canvas, MenuController* c) {
    Node* top = UiBuilder::AddPanel(canvas, "Top Bar", {0.5f, 1}, {0, -120}, {1080, 200});

    // The name plate grows with the name; the avatar sits on its left end.
    Image* plate = Pill(top, "Name Plate", "ui/btn_blue", {0, 0.5f}, {40, 0}, {300, 96});
    plate->GetNode()->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    plate->raycastTarget = false;
    c->imgAvatarBackground = plate;
    c->lbAvatarUserName = Text(plate->GetNode(), "User Name", "", 46, WHITE, {0, 0.5f}, {130, 2}, {200, 80});
    c->lbAvatarUserName->GetNode()->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    c->lbAvatarUserName->shrinkToFit = false;
    c->lbAvatarUserName->outlineColor = BLUE_EDGE;
    c->lbAvatarUserName->outlineWidth = 4;

    Button* profile =
        UiBuilder::AddButton(top, "ButtonProfile", "ui/round_green", {0, 0.5f}, {100, 0}, {150, 158});
    c->imgAvatarThumb = UiBuilder::AddImage(profile->GetNode(), "Avatar", "avatars/00_girl", {0.5f, 0.5f},
                                            {0, 4}, {118, 118});
    c->imgAvatarThumb->raycastTarget = false;
    // The name plate opens the profile too: a clear hit area over it, inside the profile button, so
    // a tap there is the button's tap (the plate's width follows the name; see UpdateUserName).
    Image* plateHit =
        UiBuilder::AddImage(profile->GetNode(), "Name Plate Hit", "", {0, 0.5f}, {15, 0}, {300, 96});
    plateHit->GetNode()->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    plateHit->color = Color(0, 0, 0, 0);
    c->imgNamePlateHit = plateHit;
    profile->AddListener([c] { c->OnButtonProfileClicked(); });

    Image* coins = Pill(top, "Coins", "ui/btn_orange", {1, 0.5f}, {-330, 0}, {280, 96});
    coins->raycastTarget = false;
    UiBuilder::AddImage(top, "Coin", "ui/coin", {1, 0.5f}, {-460, 0}, {112, 112})->raycastTarget = false;
    c->labelCoin = Text(coins->GetNode(), "Coin Count", "0", 50, WHITE, {0.5f, 0.5f}, {24, 2}, {190, 84});
    c->labelCoin->outlineColor = ORANGE_EDGE;
    c->labelCoin->outlineWidth = 4;

    RoundButton(top, "ButtonSettings", "ui/round_purple", "ui/ic_settings", {1, 0.5f}, {-100, 0}, 136,
                [c] { c->OnButtonSettingsClicked(); });
    return top;
}

Node* BuildCentre(Node* canvas, MenuController* c) {
    Node* centre = UiBuilder::AddPanel(canvas, "Centre", {0.5f, 0.5f}, {0, 0}, {1080, 1500});
    const float tileX[] = {-190, 0, 190};
    const char* tiles[] = {"tiles/fruits/00_apple", "tiles/animals/02_fox", "tiles/sea/01_dolphin"};
    for (int i = 0; i < 3; ++i) {
        Node* tile = UiBuilder::AddPanel(centre, "Logo Tile", {0.5f, 0.5f},
                                         {tileX[i], 470 + (i == 1 ? 40.0f : 0.0f)}, {200, 220});
        tile->localRotation = static_cast<float>(i - 1) * -8;
        tile->AddComponent<Image>()->SetPicture("ui/tile_face");
        tile->GetComponent<Image>()->raycastTarget = false;
        UiBuilder::AddImage(tile, "Picture", tiles[i], {0.5f, 0.5f}, {0, 12}, {140, 140})->raycastTarget =
            false;
    }
    Title(centre, "Title", "Tessera", 190, PURPLE_EDGE, {0.5f, 0.5f}, {0, 220}, {980, 250});

    Node* ribbon = UiBuilder::AddPanel(centre, "Chapter Ribbon", {0.5f, 0.5f}, {0, -10}, {900, 180});
    ribbon->AddComponent<Image>()->SetPicture("ui/ribbon");
    ribbon->GetComponent<Image>()->raycastTarget = false;
    c->labelChapter = Title(ribbon, "Chapter", "", 56, RED_EDGE, {0.5f, 0.5f}, {0, 24}, {680, 90});

    PillButton(centre, "ButtonStart", "ui/btn_green", "Play", GREEN_EDGE, {0.5f, 0.5f}, {0, -230}, {600, 190},
               [c] { c->OnButtonStartClicked(); });
    PillButton(centre, "ButtonChapter", "ui/btn_blue", "Levels", BLUE_EDGE, {0.5f, 0.5f}, {0, -430},
               {480, 150}, [c] { c->OnButtonChapterClicked(); });
    Button* theme = RoundButton(centre, "ButtonTheme", "ui/round_yellow", "ui/ic_play", {0.5f, 0.5f},
                                {-370, -430}, 140, [c] { c->OnButtonThemeClicked(); });
    // The themes button shows a theme's tiles rather than an icon.
    Image* themeIcon = theme->GetNode()->FindChild("Icon")->GetComponent<Image>();
    themeIcon->SetPicture("thumbs/fruits");
    themeIcon->preserveAspect = true;
    themeIcon->GetNode()->GetComponent<RectTransform>()->SetSize({100, 100});
    Text(centre, "Theme Caption", "Themes", 40, BROWN_TEXT, {0.5f, 0.5f}, {-370, -530}, {220, 50});
    // The daily deal mirrors the themes on the other side of the levels.
    Button* daily = RoundButton(centre, "ButtonDailyDeal", "ui/round_green", "ui/star_full", {0.5f, 0.5f},
                                {370, -430}, 140, [c] { c->OnButtonDailyDealClicked(); });
    daily->GetNode()->FindChild("Icon")->GetComponent<RectTransform>()->SetSize({96, 96});
    Text(centre, "Daily Caption", "Daily", 40, BROWN_TEXT, {0.5f, 0.5f}, {370, -530}, {220, 50});
    return centre;
}

}  // namespace

void MainMenuScene::Build(Node* root, PlayerProgress& playerProgress) {
    // Started straight into this scene (--scene), the start-up scene has not read the record and worlds.
    GameSelection::EnsureProgressLoaded(playerProgress);
    auto* c = root->AddComponent<MenuController>(playerProgress);
    Node* camNode = root->CreateChild("Main Camera");
    auto* camera = camNode->AddComponent<Camera>();
    camera->isMain = true;
    camera->backgroundColor = Color(0.98f, 0.85f, 0.7f, 1);

    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");
    c->mainCanvas = canvas;
    c->imgBackgroundBelow = CoverImage(canvas, "Background Below", "");
    c->imgBackgroundBelow->GetNode()->SetActive(false);
    c->imgBackgroundAbove = CoverImage(canvas, "Background Above", "backgrounds/fruits");
    for (const char* name : AVATARS) c->arrayAvatars.push_back(Texture::Load(std::string("avatars/") + name));

    Node* top = BuildTopBar(canvas, c);
    Node* centre = BuildCentre(canvas, c);
    // The ribbon and what is above it are the upper half, the buttons the lower.
    root->AddComponent<MenuFit>()->Fit(top, centre, -100);

    Node* layer = UiBuilder::AddStretched(canvas, "Popups");
    // The menu rests close to its memory goal, and its popups' pictures and texts made ahead
    // would pass it (the card alone holds 1.5 MB, the fonts of the texts 2 MB more): only the
    // small pictures, about 1 MB, are read ahead; the rest comes with each popup's first opening.
    PopupController* popups = PopupController::Create(layer);
    popups->prepareBudgetPixels = 250000;
    popups->prepareTexts = false;
    // In this order: later cards draw above earlier ones, and the keys reach them in it.
    c->settings = SettingsPopup::Build(layer, playerProgress);
    c->profile = ProfilePopup::Build(layer, playerProgress);
    c->bestTimes = BestTimesPopup::Build(layer, playerProgress);
    c->dailyDeal = DailyDealPopup::Build(layer);
    c->editName = EditNamePopup::Build(layer);
    c->editName->onNameSaved = [c] { c->UpdateUserName(); };
    c->editAvatar = EditAvatarPopup::Build(layer, c->arrayAvatars);
    c->editAvatar->onAvatarChanged = [c] { c->UpdateAvatar(); };
    c->moreGames = MoreGamesPopup::Build(layer);
    c->rateUs = RateUsPopup::Build(layer);
    c->tutorial = TutorialPopup::Build(layer, root);
    c->settings->LeadsToTutorial(c->tutorial);
    c->themes = ThemesPopup::Build(layer, playerProgress);
    c->dailyChestController = PanelDailyChestController::Build(layer, c->labelCoin, playerProgress);
}
