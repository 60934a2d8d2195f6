/*
 * Builds the note and the choices, lays the buttons out for the window and records what the player
 * decides. Open measures the window, clears the last visit's state and hides the choices;
 * ShowVerdict then fills the note, switches the buttons and lays them out from those measures, so
 * it has to come after Open. A handler that closes the popup writes next_ before calling Close, so
 * the answer is ready for whoever acts on the closing. The flags canRetry_ and watching_ decide
 * which presses count.
 */
#include "gameplay/LossReviewPopup.h"

#include <algorithm>
#include <vector>

#include "content/Constant.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Place.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameFlow.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameServices.h"
#include "gameplay/PlayLayout.h"
#include "progress/BoosterStock.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

LossReviewPopup* LossReviewPopup::Build(Node* layer, PlayerProgress& playerProgress) {
    namespace L = GameLayout;
    Node* panel = UiBuilder::AddStretched(layer, "PanelLossReview", Fill{});
    auto* p = panel->AddComponent<LossReviewPopup>();
    p->progress_ = &playerProgress;
    p->cancelable = false;
    p->dimsBehind = false;

    Node* note = UiBuilder::AddPanel(panel, "Note", L::LOSS_REVIEW_NOTE);
    Image* noteBack = note->AddComponent<Image>();
    noteBack->SetPicture("ui/panel");
    noteBack->SetBorder(60, 60, 60, 60);
    // The sizes below are cut from the note's width: the title leaves 40 on either side, the
    // message 45.
    const float width = L::LOSS_REVIEW_NOTE.size.x;
    p->title_ =
        AddLabel(note, "Title", "", TitleStyle(56, RED_EDGE), L::At(Anchor::Top, {0, -52}, {width - 80, 76}));
    LabelStyle body = BodyStyle(38, BROWN_TEXT);
    body.wrap = true;
    // The pivot is on the top edge, so the box hangs from the offset and its 150 of height reach
    // from 96 to 246 below the note's top.
    p->message_ = AddLabel(
        note, "Message", "", body,
        Place{.anchor = Anchor::Top, .offset = {0, -96}, .size = {width - 90, 150}, .pivot = {0.5f, 1}});

    p->choices_ = UiBuilder::AddPanel(panel, "Choices", L::LOSS_REVIEW_CHOICES);
    Image* choicesBack = p->choices_->AddComponent<Image>();
    choicesBack->SetPicture("ui/panel");
    choicesBack->SetBorder(60, 60, 60, 60);
    p->retry_ = PillButton(p->choices_,
                           ButtonDef{.name = "ButtonLossReviewRetry",
                                     .picture = "ui/btn_green",
                                     .place = L::At(Anchor::Top, {0, -85}, L::LOSS_REVIEW_RETRY),
                                     .onClick = [p] { p->OnButtonLossReviewRetryClicked(); }},
                           "Try from here", GREEN_EDGE);
    p->priceIcon_ = UiBuilder::AddImage(p->retry_->GetNode(), "Price", "ui/ic_undo",
                                        L::At(Anchor::Left, {75, 6}, {70, 70}));
    // The price lies on top of the button, so it must not take the presses meant for it; the same
    // goes for the badge.
    p->priceIcon_->raycastTarget = false;
    Image* badge = UiBuilder::AddImage(p->priceIcon_->GetNode(), "Badge", "ui/badge",
                                       L::At(Anchor::TopRight, {10, 10}, {46, 46}));
    badge->raycastTarget = false;
    p->priceBadge_ = AddLabel(badge->GetNode(), "Count", "", BodyStyle(28, WHITE),
                              L::At(Anchor::Center, {0, 0}, {44, 40}));
    p->restart_ = PillButton(p->choices_,
                             ButtonDef{.name = "ButtonLossReviewRestart",
                                       .picture = "ui/btn_orange",
                                       .place = L::At(Anchor::Bottom, {-200, 85}, L::LOSS_REVIEW_BUTTON),
                                       .onClick = [p] { p->OnButtonLossReviewRestartClicked(); }},
                             "Restart", ORANGE_EDGE);
    p->back_ = PillButton(p->choices_,
                          ButtonDef{.name = "ButtonLossReviewBack",
                                    .picture = "ui/btn_blue",
                                    .place = L::At(Anchor::Bottom, {200, 85}, L::LOSS_REVIEW_BUTTON),
                                    .onClick = [p] { p->OnButtonLossReviewBackClicked(); }},
                          "Back", BLUE_EDGE);
    // Built hidden and shrunk to nothing; Open brings it up through Show.
    panel->localScale = {0, 0};
    panel->SetActive(false);
    return p;
}

// Only measures: the results wait in wide_, columnAt_ and columnScale_ until LayOutChoices,
// because which buttons show is not known before the verdict.
void LossReviewPopup::FitChoices(const PlayLayout& layout, Vector2 canvas) {
    wide_ = layout.wide;
    // The column's place and scale keep their old values here; the narrow layout does not read
    // them.
    if (!wide_) return;
    // Over the boosters, as on a phone, but kept clear of the board and the tray and inside the
    // window; smaller when the room beside the board is narrower than the column.
    const float right =
        std::max(layout.boardBox.x + layout.boardBox.width, layout.trayBox.x + layout.trayBox.width);
    // The canvas has its origin in the middle, so its right edge is at half its width: 1920 wide
    // with the board ending at 460 leaves 500.
    const float room = canvas.x / 2 - right;
    // For a column 600 wide, room of 500 gives 460 / 600, about 0.77. The scale stops at 0.5 to
    // keep the buttons usable, and at 1 so that a roomy window does not blow them up.
    columnScale_ = std::clamp((room - 40) / GameLayout::LOSS_REVIEW_COLUMN_WIDTH, 0.5f, 1.0f);
    const float half = GameLayout::LOSS_REVIEW_COLUMN_WIDTH * columnScale_ / 2;
    const float lowest = right + half + 20;
    // The clamp below needs its bounds in order. When the room is too small for both margins, the
    // two bounds become equal and the gap of 20 beside the board wins over the window's edge.
    const float highest = std::max(lowest, canvas.x / 2 - half - 20);
    columnAt_ = {std::clamp(layout.boosters[1].x, lowest, highest), layout.boosters[1].y};
}

// Reads canRetry_, and on a wide window which buttons are active, so both must be settled before
// the call.
void LossReviewPopup::LayOutChoices() {
    namespace L = GameLayout;
    auto* panel = choices_->GetComponent<RectTransform>();
    auto place = [this](Button* button, const engine::Place& at) {
        if (auto* rect = button->GetNode()->GetComponent<RectTransform>()) rect->Place(at);
        if (button != retry_) return;
        // The caption keeps clear of the price on the left, and shrinks (large text) rather
        // than run under it.
        Node* caption = button->GetNode()->FindChild("Label");
        // The caption is 230 narrower than the button and moved 50 to the right, so it starts 165
        // from the left edge, past the price and its badge, and ends 65 from the right.
        if (auto* rect = caption ? caption->GetComponent<RectTransform>() : nullptr)
            rect->Place(AnchorPoint(Anchor::Center), {50, at.size.y * 0.05f},
                        {at.size.x - 230, at.size.y * 0.75f});
    };
    if (!wide_) {
        // Under the tray, over the boosters: the try on top, the other two side by side.
        choices_->localScale = {1, 1};
        // Scale and place are both set again, since an earlier opening in a wide window may have
        // left the column's.
        panel->Place(L::LOSS_REVIEW_CHOICES);
        place(retry_, L::At(Anchor::Top, {0, -85}, L::LOSS_REVIEW_RETRY));
        // Alone, the restart takes the middle.
        place(restart_, L::At(Anchor::Bottom, {canRetry_ ? 0.0f : -200.0f, 85}, L::LOSS_REVIEW_BUTTON));
        // Back shares the row with the restart only when there is no position. With one it is
        // inactive, so its place does not matter.
        place(back_, L::At(Anchor::Bottom, {200, 85}, L::LOSS_REVIEW_BUTTON));
        return;
    }
    // A column beside the board, the shown buttons from the top.
    std::vector<Button*> shown;
    // The order of this list is the order in the column. Inactive buttons are left out, so they
    // leave no gap.
    for (Button* b : {retry_, restart_, back_})
        if (b->GetNode()->ActiveSelf()) shown.push_back(b);
    const float pitch = L::LOSS_REVIEW_COLUMN_PITCH;
    // Each button gets a row of one pitch, with 20 spare above and below. With a pitch of 170, two
    // buttons make 380 of height and their centres lie 105 and 275 below the top.
    panel->Place(AnchorPoint(Anchor::Center), columnAt_,
                 {L::LOSS_REVIEW_COLUMN_WIDTH, 40 + pitch * static_cast<float>(shown.size())});
    // The scale shrinks the panel with everything in it, so the buttons below are placed in
    // unscaled units.
    choices_->localScale = {columnScale_, columnScale_};
    for (size_t i = 0; i < shown.size(); ++i) {
        const Vector2 size =
            shown[i] == retry_ ? Vector2{L::LOSS_REVIEW_COLUMN_WIDTH - 40, 140} : L::LOSS_REVIEW_BUTTON;
        place(shown[i], L::At(Anchor::Top, {0, -20 - pitch * (static_cast<float>(i) + 0.5f)}, size));
    }
}

void LossReviewPopup::Open(const PlayLayout& layout, Vector2 canvas) {
    FitChoices(layout, canvas);
    // Restart stands until a button says otherwise, so the answer of an earlier visit cannot leak
    // into this one.
    next_ = Next::Restart;
    watching_ = false;
    paidWithUndo_ = false;
    canRetry_ = false;
    if (title_) title_->SetText("LOOKING BACK");
    if (message_) message_->SetText("Finding the pick where the win slipped away...");
    if (choices_) choices_->SetActive(false);
    Show();
}

void LossReviewPopup::ShowVerdict(const std::string& title, const std::string& message, bool canRetry) {
    canRetry_ = canRetry;
    if (title_) title_->SetText(title);
    if (message_) message_->SetText(message);
    if (!choices_) return;
    choices_->SetActive(true);
    retry_->GetNode()->SetActive(canRetry);
    // A position shown has taken the lost game's place on the board: back is no way any more.
    back_->GetNode()->SetActive(!canRetry);
    // Has to follow the switching above: the column counts the active buttons.
    LayOutChoices();
    ShowPrice();
}

// Shows what a retry will cost, by the same stock the retry spends from: an undo with its count,
// or the video's picture when there is none.
void LossReviewPopup::ShowPrice() {
    const int32_t undos = BoosterStock::Count(*progress_, BoosterStock::BONUS_KIND_UNDO);
    if (priceIcon_) priceIcon_->SetPicture(undos > 0 ? "ui/ic_undo" : "ui/ic_play");
    if (priceBadge_) {
        // The label's parent is the badge picture, so the disc goes away together with its number.
        priceBadge_->GetNode()->Parent()->SetActive(undos > 0);
        priceBadge_->SetText(BoosterStock::BadgeText(undos));
    }
}

std::string LossReviewPopup::TitleText() const { return title_ ? title_->text : ""; }
std::string LossReviewPopup::MessageText() const { return message_ ? message_->text : ""; }

void LossReviewPopup::OnButtonLossReviewRetryClicked() {
    GameServices::PlayButtonClicked();
    // Checked before the stock is touched, so a refused press costs nothing. While a video plays,
    // a second press can neither start another nor spend an undo.
    if (!canRetry_ || watching_ || !IsOpen()) return;
    // As the revive: an undo from the stock pays at once, otherwise a video watched to its end.
    if (BoosterStock::Spend(*progress_, BoosterStock::BONUS_KIND_UNDO)) {
        paidWithUndo_ = true;
        next_ = Next::Retry;
        Close();
        return;
    }
    StartRoutine(AsyncWatchVideo());
}

Routine LossReviewPopup::AsyncWatchVideo() {
    GameFlow::RewardVideo video = GameFlow::RewardVideo::Play();
    // Leaves before watching_ is set, so without a video the popup stays open and its buttons
    // still work.
    if (!video.Started()) {
        GameServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
        co_return;
    }
    watching_ = true;
    co_await video.Finished();
    // Cleared before the checks, so a video that was not earned gives the choices back to the
    // player.
    watching_ = false;
    // The popup may have closed while the video played; its answer is then given already and must
    // not be changed.
    if (!video.Earned() || !IsOpen()) co_return;
    next_ = Next::Retry;
    Close();
}

void LossReviewPopup::OnButtonLossReviewRestartClicked() {
    GameServices::PlayButtonClicked();
    // Leaving in the middle of a video would lose the retry it is paying for.
    if (watching_) return;
    next_ = Next::Restart;
    Close();
}

void LossReviewPopup::OnButtonLossReviewBackClicked() {
    GameServices::PlayButtonClicked();
    // Repeats the rule by which ShowVerdict hides the button, as the handler is public and can be
    // called without it.
    if (watching_ || canRetry_) return;
    next_ = Next::Back;
    Close();
}
