#include "gameplay/LossReviewPopup.h"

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
    const float width = L::LOSS_REVIEW_NOTE.size.x;
    p->title_ =
        AddLabel(note, "Title", "", TitleStyle(56, RED_EDGE), L::At(Anchor::Top, {0, -52}, {width - 80, 76}));
    LabelStyle body = BodyStyle(38, BROWN_TEXT);
    body.wrap = true;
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
    panel->localScale = {0, 0};
    panel->SetActive(false);
    return p;
}

void LossReviewPopup::Open() {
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
    // Alone, the restart takes the middle.
    if (auto* rect = restart_->GetNode()->GetComponent<RectTransform>())
        rect->anchoredPosition.x = canRetry ? 0 : -200;
    ShowPrice();
}

void LossReviewPopup::ShowPrice() {
    const int32_t undos = BoosterStock::Count(*progress_, BoosterStock::BONUS_KIND_UNDO);
    if (priceIcon_) priceIcon_->SetPicture(undos > 0 ? "ui/ic_undo" : "ui/ic_play");
    if (priceBadge_) {
        priceBadge_->GetNode()->Parent()->SetActive(undos > 0);
        priceBadge_->SetText(BoosterStock::BadgeText(undos));
    }
}

std::string LossReviewPopup::TitleText() const { return title_ ? title_->text : ""; }
std::string LossReviewPopup::MessageText() const { return message_ ? message_->text : ""; }

void LossReviewPopup::OnButtonLossReviewRetryClicked() {
    GameServices::PlayButtonClicked();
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
    if (!video.Started()) {
        GameServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
        co_return;
    }
    watching_ = true;
    co_await video.Finished();
    watching_ = false;
    if (!video.Earned() || !IsOpen()) co_return;
    next_ = Next::Retry;
    Close();
}

void LossReviewPopup::OnButtonLossReviewRestartClicked() {
    GameServices::PlayButtonClicked();
    if (watching_) return;
    next_ = Next::Restart;
    Close();
}

void LossReviewPopup::OnButtonLossReviewBackClicked() {
    GameServices::PlayButtonClicked();
    if (watching_ || canRetry_) return;
    next_ = Next::Back;
    Close();
}
