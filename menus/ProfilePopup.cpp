/*
 * Builds the profile card once, hidden, and refills it from the player's record each time it
 * opens. Build creates the widgets and keeps pointers to the labels and the avatar image that
 * change later; OpenUserProfile writes those and then calls Show. The card's buttons all end in
 * CloseTowards, which records where the player wants to go and closes the card. Code that waits
 * for the close then reads that choice through NextStep.
 */
#include "menus/ProfilePopup.h"

#include "content/GameStatistics.h"
#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

namespace {

const Color FAINT_TEXT{0.42f, 0.26f, 0.14f, 0.55f};

Place AtTop(Vector2 offset, Vector2 size) { return {.anchor = Anchor::Top, .offset = offset, .size = size}; }

// One figure: the value large, what it is beneath it.
Label* Figure(Node* card, const std::string& name, const std::string& caption, Vector2 pos) {
    // The value starts at "0" and is the label handed back, since OpenUserProfile rewrites it; the
    // caption keeps its text, so no pointer to it is kept.
    Label* value = AddLabel(card, name, "0", BodyStyle(58, BROWN_TEXT), AtTop(pos, MenuLayout::FIGURE_BOX));
    AddLabel(card, name + " Caption", caption, BodyStyle(32, FAINT_TEXT),
             AtTop({pos.x, pos.y - MenuLayout::FIGURE_CAPTION_DROP}, {MenuLayout::FIGURE_BOX.x, 46}));
    return value;
}

}  // namespace

ProfilePopup* ProfilePopup::Build(Node* layer, PlayerProgress& playerProgress) {
    namespace L = MenuLayout;
    Node* card = PopupCard(layer, "PanelProfile", "Profile", L::PROFILE_CARD);
    auto* p = card->AddComponent<ProfilePopup>(playerProgress);
    // With cancelable off, Show passes the controller an empty cancel action, so this popup leaves
    // through its own buttons.
    p->cancelable = false;
    Image* frame = UiBuilder::AddImage(card, "Avatar Frame", "ui/round_green", AtTop({0, -290}, {240, 254}));
    frame->raycastTarget = false;
    p->imgProfileThumb_ = UiBuilder::AddImage(frame->GetNode(), "Avatar", "avatars/00_girl",
                                              {.offset = {0, 6}, .size = {190, 190}});
    p->imgProfileThumb_->raycastTarget = false;
    LabelStyle name = BodyStyle(58, BROWN_TEXT);
    // This label does not shrink its text; OpenUserProfile passes the name through FitText
    // instead.
    name.shrinkToFit = false;
    p->lbProfileUserName_ = AddLabel(card, "Profile Name", "", name, AtTop({0, -470}, {760, 80}));

    // The label field points at one of the popup's own member pointers, so the loop can store each
    // new label straight into the popup.
    struct Stock {
        const char* icon;
        const char* round;
        Label** label;
    };
    // The position in this table picks the column from PROFILE_STOCK_X, so that array needs an
    // entry for each row here, in the same order. An empty round means the icon has no disc behind
    // it.
    const Stock stock[] = {{"ui/star_full", "", &p->lbProfileStar_},
                           {"ui/ic_undo", "ui/round_blue", &p->lbProfileUndo_},
                           {"ui/ic_hint", "ui/round_yellow", &p->lbProfileHint_},
                           {"ui/ic_shuffle", "ui/round_purple", &p->lbProfileShuffle_}};
    for (size_t i = 0; i < std::size(stock); ++i) {
        const Stock& s = stock[i];
        const float x = L::PROFILE_STOCK_X[i];
        Node* holder = UiBuilder::AddPanel(card, "Stat", AtTop({x, L::PROFILE_STOCK_Y}, {150, 150}));
        // A booster's icon sits on its round; the star stands alone, larger.
        const float icon = *s.round ? 80.0f : 130.0f;
        // The test reads the first character, so a row without a disc must give an empty string,
        // not a null pointer.
        if (*s.round)
            UiBuilder::AddImage(holder, "Round", s.round, {.size = {130, 138}})->raycastTarget = false;
        UiBuilder::AddImage(holder, "Icon", s.icon, {.offset = {0, 4}, .size = {icon, icon}})->raycastTarget =
            false;
        *s.label = AddLabel(card, "Stat Count", "0", BodyStyle(48, BROWN_TEXT),
                            AtTop({x, L::PROFILE_STOCK_COUNT_Y}, {180, 60}));
    }

    // Places one of the two buttons at the card's foot. The click handler copies p and the member
    // pointer because it runs long after Build has returned, when this lambda's own references are
    // gone.
    auto edit = [&](const char* button, const char* picture, const char* caption, Color edge, float x,
                    void (ProfilePopup::*onClick)()) {
        PillButton(
            card,
            ButtonDef{.name = button,
                      .picture = picture,
                      .place = {.anchor = Anchor::Bottom, .offset = {x, 110}, .size = L::PROFILE_EDIT_BUTTON},
                      .onClick = [p, onClick] { (p->*onClick)(); }},
            caption, edge);
    };
    edit("ButtonChangeName", "ui/btn_blue", "Edit name", BLUE_EDGE, -L::PROFILE_EDIT_X,
         &ProfilePopup::OnButtonChangeNameClicked);
    edit("ButtonChangeAvatar", "ui/btn_green", "Avatar", GREEN_EDGE, L::PROFILE_EDIT_X,
         &ProfilePopup::OnButtonChangeAvatarClicked);
    CloseButton(card, "ButtonProfileClose", [p] { p->OnButtonProfileCloseClicked(); });

    AddLabel(card, "Statistics Title", "Statistics", TitleStyle(50, ORANGE_EDGE),
             AtTop({0, -830}, {600, 76}));
    const float left = L::STATISTICS_LEFT_X, right = L::STATISTICS_RIGHT_X;
    const float top = L::STATISTICS_ROW_Y[0], bottom = L::STATISTICS_ROW_Y[1];
    p->lbGamesPlayed_ = Figure(card, "Games Played", "Played", {left, top});
    p->lbGamesWon_ = Figure(card, "Games Won", "Wins", {0, top});
    p->lbWinRate_ = Figure(card, "Win Rate", "Win rate", {right, top});
    p->lbCurrentStreak_ = Figure(card, "Current Streak", "Streak", {left, bottom});
    p->lbBestStreak_ = Figure(card, "Best Streak", "Best streak", {0, bottom});
    p->lbTilesCleared_ = Figure(card, "Tiles Cleared", "Tiles cleared", {right, bottom});
    PillButton(card,
               ButtonDef{.name = "ButtonBestTimes",
                         .picture = "ui/btn_orange",
                         .place = AtTop({0, -1260}, {440, 130}),
                         .onClick = [p] { p->OnButtonBestTimesClicked(); }},
               "Best times", ORANGE_EDGE);
    // The card stays inactive until it is opened; the texts written above are only placeholders
    // until OpenUserProfile fills them.
    card->SetActive(false);
    return p;
}

std::string ProfilePopup::WinRateText(const GameStatistics& stats) {
    // With no game played there is no rate to give, so the percentage is not asked for. A count of
    // zero or less gives "-", while 67 percent gives "67%".
    if (stats.gamesPlayed <= 0) return "-";
    return std::to_string(stats.WinRatePercent()) + "%";
}

// Resets the choice first, so that one made in an earlier opening cannot be taken for the result
// of this one. The labels are filled before Show, so the panel scales in with current figures.
// They are copies made at this moment: a change to the record while the card is open does not
// reach them.
void ProfilePopup::OpenUserProfile(const std::string& userName, const Picture& avatar) {
    next_ = Next::Nothing;
    const GameConfig& config = playerProgress.Config();
    lbProfileUserName_->text = FitText(lbProfileUserName_, userName, 0);
    // A null avatar leaves the picture already there: the one from Build at first, later the last
    // avatar given.
    if (avatar) imgProfileThumb_->texture = avatar;
    lbProfileUndo_->text = std::to_string(config.totalUndo);
    lbProfileHint_->text = std::to_string(config.totalHint);
    lbProfileShuffle_->text = std::to_string(config.totalShuffle);
    lbProfileStar_->text = std::to_string(config.totalStar);
    const GameStatistics& stats = playerProgress.Statistics();
    lbGamesPlayed_->text = std::to_string(stats.gamesPlayed);
    lbGamesWon_->text = std::to_string(stats.gamesWon);
    lbWinRate_->text = WinRateText(stats);
    lbCurrentStreak_->text = std::to_string(stats.currentStreak);
    lbBestStreak_->text = std::to_string(stats.bestStreak);
    lbTilesCleared_->text = std::to_string(stats.totalTilesCleared);
    Show();
}

// The choice is stored before Close, so it is already in place when a routine waiting on Closed
// resumes and asks for NextStep. Each button's handler goes through here to keep that order.
void ProfilePopup::CloseTowards(Next next) {
    MenuServices::PlayButtonClicked();
    next_ = next;
    Close();
}

void ProfilePopup::OnButtonProfileCloseClicked() { CloseTowards(Next::Nothing); }
void ProfilePopup::OnButtonChangeNameClicked() { CloseTowards(Next::EditName); }
void ProfilePopup::OnButtonChangeAvatarClicked() { CloseTowards(Next::EditAvatar); }
void ProfilePopup::OnButtonBestTimesClicked() { CloseTowards(Next::BestTimes); }
