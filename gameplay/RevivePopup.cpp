/*
 * Builds and runs the offer shown when the tray is full: revive by video, restart, or look back
 * over the game. Build lays out a hidden card with its tray slots once; Open refills the slots and
 * shows the card, and OnShowCompleted fades the offer in. The button handlers record the choice in
 * next_ and then close the card, Revive being recorded by AsyncWatchVideo after an earned video.
 * The watching_ flag keeps a second video and the look back out while one is playing.
 */
#include "gameplay/RevivePopup.h"

#include "content/Constant.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameFlow.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameServices.h"
#include "services/NativeAdDataSource.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

namespace {

// The tray drawn small in the card, in the board's proportions: a tile is 1.28 world units apart
// from the next, its face 1.40 × 1.52 and its picture 1.0.
constexpr float UNIT = 72;
// At 72 units to a world unit the pitch is 92.16 and a face 100.8 wide, so neighbouring faces
// overlap by 8.64.
constexpr float PITCH = 1.28f * UNIT;
constexpr Vector2 FACE{1.40f * UNIT, 1.52f * UNIT};
constexpr float PICTURE = 1.0f * UNIT;

}  // namespace

RevivePopup* RevivePopup::Build(Node* layer) {
    namespace L = GameLayout;
    Node* card = PopupCard(layer, "PanelRevive", "OUT OF SPACE", L::REVIVE_CARD);
    auto* p = card->AddComponent<RevivePopup>();
    p->cancelable = false;
    p->title_ =
        AddLabel(card, "Level", "", TitleStyle(60, PURPLE_EDGE), L::At(Anchor::Top, {0, -210}, {600, 90}));
    Node* info = UiBuilder::AddStretched(card, "Info", Fill{40, 40, 40, 280});
    // The tray, the texts and the three buttons hang under this group, so its alpha alone fades
    // them together; the title and the native ad belong to the card and stay out of the fade.
    p->info_ = info->AddComponent<CanvasGroup>();
    // The full tray the player is looking at, so the offer reads as "this is why", not as a bar.
    Image* tray = UiBuilder::AddImage(info, "Tray", "ui/tray",
                                      L::At(Anchor::Top, {0, -80}, {PITCH * TRAY_SLOTS + 90, 1.62f * UNIT}));
    tray->raycastTarget = false;
    for (int i = 0; i < TRAY_SLOTS; ++i) {
        // Centres the row on the tray: with seven slots, slot 0 sits at -3 × 92.16 = -276.48, slot
        // 3 at 0 and slot 6 at 276.48.
        const float x = (static_cast<float>(i) - (TRAY_SLOTS - 1) / 2.0f) * PITCH;
        UiBuilder::AddImage(tray->GetNode(), "Slot", "ui/tray_slot",
                            L::At(Anchor::Center, {x, 0}, {1.2f * UNIT, 1.2f * UNIT}))
            ->raycastTarget = false;
        Image* face = UiBuilder::AddImage(tray->GetNode(), "Tile", "ui/tile_face",
                                          L::At(Anchor::Center, {x, -0.06f * UNIT}, FACE));
        face->raycastTarget = false;
        p->tiles_[i] = face->GetNode();
        p->pictures_[i] = UiBuilder::AddImage(face->GetNode(), "Picture", "",
                                              L::At(Anchor::Center, {0, 0.08f * UNIT}, {PICTURE, PICTURE}));
        p->pictures_[i]->raycastTarget = false;
        // Tiles start hidden, leaving the empty slot visible; Open turns on those that have a
        // picture.
        face->GetNode()->SetActive(false);
    }
    AddLabel(info, "Message", "The tray is full!", BodyStyle(52, BROWN_TEXT),
             L::At(Anchor::Top, {0, -210}, {700, 70}));
    AddLabel(info, "Offer", "Watch a video to shuffle and play on", BodyStyle(40, BROWN_TEXT),
             L::At(Anchor::Top, {0, -280}, {720, 60}));
    Button* revive = PillButton(info,
                                ButtonDef{.name = "ButtonReviveViewAd",
                                          .picture = "ui/btn_green",
                                          .place = L::At(Anchor::Bottom, {0, 250}, L::WIDE_BUTTON),
                                          .onClick = [p] { p->OnButtonReviveViewAdClicked(); }},
                                "Revive", GREEN_EDGE);
    // The icon lies on the button, so it must not take the tap meant for it.
    UiBuilder::AddImage(revive->GetNode(), "Video", "ui/ic_play", L::At(Anchor::Left, {80, 6}, {70, 70}))
        ->raycastTarget = false;
    PillButton(info,
               ButtonDef{.name = "ButtonReviveRestart",
                         .picture = "ui/btn_orange",
                         .place = L::At(Anchor::Bottom, {0, 80}, L::WIDE_BUTTON),
                         .onClick = [p] { p->OnButtonReviveRestartClicked(); }},
               "Restart", ORANGE_EDGE);
    PillButton(info,
               ButtonDef{.name = "ButtonReviveLookBack",
                         .picture = "ui/btn_blue",
                         .place = L::LOOK_BACK_BUTTON,
                         .onClick = [p] { p->OnButtonReviveLookBackClicked(); }},
               "Where did it go wrong?", BLUE_EDGE);
    p->nativeAd_ = NativeAdDataSource::Build(card, AnchorPoint(L::NATIVE_AD.anchor), L::NATIVE_AD.offset,
                                             L::NATIVE_AD.size)
                       ->GetNode();
    card->localScale = {0, 0};
    card->SetActive(false);
    return p;
}

const std::string& RevivePopup::LevelTitle() const {
    // The method returns a reference, so the fallback has to be a string that outlives the call.
    static const std::string none;
    return title_ ? title_->text : none;
}

// The result has TRAY_SLOTS entries, so an index is a slot number even when slots are empty.
std::vector<RevivePopup::Picture> RevivePopup::ShownTray() const {
    std::vector<Picture> shown;
    for (int i = 0; i < TRAY_SLOTS; ++i) {
        const bool on = tiles_[i] && tiles_[i]->ActiveSelf() && pictures_[i];
        shown.push_back(on ? pictures_[i]->texture : nullptr);
    }
    return shown;
}

void RevivePopup::Open(const std::string& levelTitle, const std::vector<Picture>& tray) {
    // Restart is the answer until a handler records another, so a choice from an earlier opening
    // cannot leak into this one.
    next_ = Next::Restart;
    watching_ = false;
    if (info_) info_->alpha = 0;
    if (title_) title_->SetText(levelTitle);
    for (int i = 0; i < TRAY_SLOTS; ++i) {
        // Slots past the end of the list count as empty: with five pictures, slots 5 and 6 are
        // hidden. Pictures past the seventh are ignored.
        const Picture picture = static_cast<size_t>(i) < tray.size() ? tray[static_cast<size_t>(i)] : nullptr;
        if (pictures_[i]) pictures_[i]->texture = picture;
        if (tiles_[i]) tiles_[i]->SetActive(picture != nullptr);
    }
    GameServices::PopulateNativeAd(nativeAd_);
    Show();
}

void RevivePopup::OnShowCompleted() {
    if (!info_) return;
    // The tween captures the group rather than the popup, and runs on the group's own node.
    CanvasGroup* group = info_;
    Tween::Float(group->GetNode(), 0, 1, 0.5f, [group](float a) { group->alpha = a; });
}

void RevivePopup::OnButtonReviveViewAdClicked() {
    GameServices::PlayButtonClicked();
    if (watching_) return;
    StartRoutine(AsyncWatchVideo());
}

Routine RevivePopup::AsyncWatchVideo() {
    GameFlow::RewardVideo video = GameFlow::RewardVideo::Play();
    // With no video to play, watching_ is still false, so the player can tap again or pick another
    // button.
    if (!video.Started()) {
        GameServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
        co_return;
    }
    // Raised before the wait, so taps arriving while the video plays see it, and lowered before
    // the result is examined, so an unfinished video leaves the card open with its buttons
    // working.
    watching_ = true;
    co_await video.Finished();
    watching_ = false;
    // Restart stays available during the video, so the card may already be closed here; next_ must
    // then keep the choice that closed it.
    if (!video.Earned() || !IsOpen()) co_return;
    next_ = Next::Revive;
    Close();
}

void RevivePopup::OnButtonReviveRestartClicked() {
    GameServices::PlayButtonClicked();
    // Here and in the other handlers next_ is set before Close, so whatever reacts to the closing
    // reads the new choice.
    next_ = Next::Restart;
    Close();
}

void RevivePopup::OnButtonReviveLookBackClicked() {
    GameServices::PlayButtonClicked();
    if (watching_) return;
    next_ = Next::LookBack;
    Close();
}
