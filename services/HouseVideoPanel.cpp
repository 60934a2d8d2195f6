/*
 * Plays a countdown over changing promo slides and reports its ending through the Events
 * callbacks. Open builds the whole widget tree and sets the first slide; Start then runs two
 * routines side by side, one for the countdown and reward, one for the slides. Both stop on
 * finished_, which Finish sets for either ending, a close or a break-off. Earning the reward is
 * not an ending: the panel stays up until it is closed, so onClosed comes after onEarned.
 */
#include "services/HouseVideoPanel.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";
constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";
const Color WHITE{1, 1, 1, 1};
const Color INK{0.36f, 0.22f, 0.12f, 1};
const Color TITLE_EDGE{0.33f, 0.2f, 0.5f, 1};
}  // namespace

HouseVideoPanel* HouseVideoPanel::Open(Node* parent, std::vector<HousePromo> promos, Events events,
                                       float failAfter) {
    if (!parent) return nullptr;
    Node* canvas = UiBuilder::AddCanvas(parent, "HouseVideoCanvas");
    // Under the global popup layer, so a toast said during the video still shows.
    canvas->SetAsFirstSibling();
    auto* panel = canvas->AddComponent<HouseVideoPanel>();
    // ShowSlide takes its index modulo the size of this list, so it must not be empty;
    // HousePromo::All() has at least one entry.
    panel->promos_ = promos.empty() ? HousePromo::All() : std::move(promos);
    panel->events_ = std::move(events);
    panel->failAfter_ = failAfter;

    Node* root = UiBuilder::AddStretched(canvas, "HouseVideo");
    panel->background_ = root->AddComponent<Image>();
    // The shade keeps the white texts readable on every theme's background.
    UiBuilder::AddStretched(root, "Shade")->AddComponent<Image>()->color = Color(0.1f, 0.05f, 0.15f, 0.45f);

    Image* badge = UiBuilder::AddImage(root, "AdBadge", "ui/btn_orange", {0, 1}, {120, -110}, {150, 72});
    badge->SetBorder(64, 0, 64, 0);
    badge->borderScale = 72.0f / 128.0f;
    UiBuilder::AddLabel(badge->GetNode(), "Text", "AD", TEXT_FONT, 40, WHITE, {0.5f, 0.5f}, {0, 3},
                        {120, 60});

    Image* card = UiBuilder::AddImage(root, "Card", "ui/panel", {0.5f, 0.5f}, {0, 90}, {840, 980});
    card->SetBorder(60, 60, 60, 60);
    panel->picture_ = UiBuilder::AddImage(card->GetNode(), "Picture", "", {0.5f, 1}, {0, -340}, {560, 560});
    panel->picture_->preserveAspect = true;
    panel->title_ = UiBuilder::AddLabel(card->GetNode(), "Title", "", TITLE_FONT, 84, WHITE, {0.5f, 0},
                                        {0, 250}, {760, 120});
    panel->title_->outlineColor = TITLE_EDGE;
    panel->title_->outlineWidth = 7;
    panel->title_->shrinkToFit = true;
    panel->body_ =
        UiBuilder::AddLabel(card->GetNode(), "Body", "", TEXT_FONT, 40, INK, {0.5f, 0}, {0, 120}, {720, 130});
    panel->body_->wrap = true;
    panel->body_->shrinkToFit = true;

    panel->countdown_ =
        UiBuilder::AddLabel(root, "Countdown", "", TITLE_FONT, 64, WHITE, {0.5f, 0}, {0, 330}, {900, 100});
    panel->countdown_->outlineColor = TITLE_EDGE;
    panel->countdown_->outlineWidth = 5;
    Image* frame = UiBuilder::AddImage(root, "Bar", "ui/bar_frame", {0.5f, 0}, {0, 230}, {800, 56});
    frame->SetBorder(28, 0, 28, 0);
    panel->barFill_ =
        UiBuilder::AddImage(frame->GetNode(), "Fill", "ui/bar_fill", {0.5f, 0.5f}, {0, 0}, {800, 56});
    panel->barFill_->fillAmount = 0;

    panel->close_ =
        UiBuilder::AddButton(root, "ButtonCloseAd", "ui/round_grey", {1, 1}, {-100, -110}, {128, 136});
    // The icon ignores touches, so a tap on it reaches the button underneath.
    UiBuilder::AddImage(panel->close_->GetNode(), "Icon", "ui/ic_close", {0.5f, 0.5f}, {0, 4}, {76, 76})
        ->raycastTarget = false;
    panel->close_->AddListener([panel] { panel->OnButtonCloseAdClicked(); });
    // Hidden until AsyncPlay reveals it; OnKey reads the same visibility, so the back key is held
    // off as well.
    panel->close_->GetNode()->SetActive(false);
    panel->ShowSlide(0);
    return panel;
}

void HouseVideoPanel::Start() {
    StartRoutine(AsyncPlay());
    StartRoutine(AsyncSlides());
}

void HouseVideoPanel::ShowSlide(size_t index) {
    // The index keeps growing and wraps here: with three promos, index 4 shows promo 1.
    const HousePromo& p = promos_[index % promos_.size()];
    background_->SetPicture(p.background);
    picture_->SetPicture(p.picture);
    title_->text = p.title;
    body_->text = p.body;
}

Routine HouseVideoPanel::AsyncSlides() {
    // Starts at 1 because Open has already shown slide 0.
    for (size_t i = 1; !finished_; ++i) {
        co_await WaitSeconds(SLIDE_SECONDS);
        // The panel may have finished during the wait, and after a failure it stays up for a
        // moment with its message, so the slide must not change any more.
        if (finished_) break;
        ShowSlide(i);
        Node* picture = picture_->GetNode();
        picture->localScale = {0.8f, 0.8f};
        Tween::Scale(picture, {1, 1}, 0.35f, Ease::OutBack);
    }
}

Routine HouseVideoPanel::AsyncPlay() {
    Image* fill = barFill_;
    // Linear and as long as the countdown, so the bar is full just when the reward is due.
    Tween::Float(
        fill->GetNode(), 0, 1, static_cast<float>(COUNTDOWN_SECONDS),
        [fill](float f) { fill->fillAmount = f; }, Ease::Linear);
    Node* close = close_->GetNode();
    // Runs on the panel's own node so that the KillAll in Finish cancels it; otherwise the button
    // could reappear over the failure message.
    Tween::Delay(GetNode(), CLOSE_AFTER_SECONDS, [close] {
        close->SetActive(true);
        close->localScale = {0, 0};
        Tween::Scale(close, {1, 1}, 0.25f, Ease::OutBack);
    });
    // A negative value means the video does not break off.
    if (failAfter_ >= 0) {
        Tween::Delay(GetNode(), failAfter_, [this] { Finish(true, "the video stopped playing"); });
    }
    // Shows "Reward in 5" down to "Reward in 1", a second each, so the reward comes after five
    // full waits.
    for (secondsLeft_ = COUNTDOWN_SECONDS; secondsLeft_ > 0; --secondsLeft_) {
        countdown_->text = "Reward in " + std::to_string(secondsLeft_);
        co_await WaitSeconds(1);
        // Closed or broken off during the wait, even in the last second: leave before the reward
        // is given.
        if (finished_) co_return;
    }
    earned_ = true;
    countdown_->text = "Reward earned!";
    // Stops any scaling still running on the button, which would work against the one started
    // below.
    Tween::KillAll(close);
    close->SetActive(true);
    close->localScale = {1.2f, 1.2f};
    Tween::Scale(close, {1, 1}, 0.3f, Ease::OutBack);
    if (events_.onEarned) events_.onEarned();
}

void HouseVideoPanel::OnButtonCloseAdClicked() { Finish(false, {}); }

void HouseVideoPanel::OnKey(const std::string& name) {
    if (name == "Escape" && close_->GetNode()->ActiveSelf()) OnButtonCloseAdClicked();
}

void HouseVideoPanel::Finish(bool failed, const std::string& reason) {
    // The first ending wins, so a second tap or a late failure cannot send another onClosed or
    // onFailed.
    if (finished_) return;
    finished_ = true;
    // Must come before the failure delay below, which sits on the same node and would be cancelled
    // with the rest.
    Tween::KillAll(GetNode());
    // Local copies, so that the callbacks do not depend on the panel still being there after
    // Destroy.
    Events events = events_;
    Node* self = GetNode();
    if (!failed) {
        self->Destroy();
        if (events.onClosed) events.onClosed();
        return;
    }
    countdown_->text = "Oops... the video could not play";
    // With the button hidden neither a tap nor the back key does anything while the message shows.
    close_->GetNode()->SetActive(false);
    Tween::Delay(self, FAILURE_SECONDS, [self, events, reason] {
        self->Destroy();
        if (events.onFailed) events.onFailed(reason);
    });
}
