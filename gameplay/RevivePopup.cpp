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

RevivePopup* RevivePopup::Build(Node* layer) {
    namespace L = GameLayout;
    Node* card = PopupCard(layer, "PanelRevive", "OUT OF SPACE", L::REVIVE_CARD);
    auto* p = card->AddComponent<RevivePopup>();
    p->cancelable = false;
    p->title_ =
        AddLabel(card, "Level", "", TitleStyle(60, PURPLE_EDGE), L::At(Anchor::Top, {0, -210}, {600, 90}));
    Node* info = UiBuilder::AddStretched(card, "Info", Fill{40, 40, 40, 280});
    p->info_ = info->AddComponent<CanvasGroup>();
    UiBuilder::AddImage(info, "Tray", "ui/tray", L::At(Anchor::Top, {0, -70}, {640, 109}))->raycastTarget =
        false;
    AddLabel(info, "Message", "The tray is full!", BodyStyle(52, BROWN_TEXT),
             L::At(Anchor::Top, {0, -200}, {700, 70}));
    AddLabel(info, "Offer", "Watch a video to shuffle and play on", BodyStyle(40, BROWN_TEXT),
             L::At(Anchor::Top, {0, -270}, {720, 60}));
    Button* revive = PillButton(info,
                                ButtonDef{.name = "ButtonReviveViewAd",
                                          .picture = "ui/btn_green",
                                          .place = L::At(Anchor::Bottom, {0, 250}, L::WIDE_BUTTON),
                                          .onClick = [p] { p->OnButtonReviveViewAdClicked(); }},
                                "Revive", GREEN_EDGE);
    UiBuilder::AddImage(revive->GetNode(), "Video", "ui/ic_play", L::At(Anchor::Left, {80, 6}, {70, 70}))
        ->raycastTarget = false;
    PillButton(info,
               ButtonDef{.name = "ButtonReviveRestart",
                         .picture = "ui/btn_orange",
                         .place = L::At(Anchor::Bottom, {0, 80}, L::WIDE_BUTTON),
                         .onClick = [p] { p->OnButtonReviveRestartClicked(); }},
               "Restart", ORANGE_EDGE);
    p->nativeAd_ = NativeAdDataSource::Build(card, AnchorPoint(L::NATIVE_AD.anchor), L::NATIVE_AD.offset,
                                             L::NATIVE_AD.size)
                       ->GetNode();
    card->localScale = {0, 0};
    card->SetActive(false);
    return p;
}

const std::string& RevivePopup::LevelTitle() const {
    static const std::string none;
    return title_ ? title_->text : none;
}

void RevivePopup::Open(const std::string& levelTitle) {
    next_ = Next::Restart;
    watching_ = false;
    if (info_) info_->alpha = 0;
    if (title_) title_->SetText(levelTitle);
    GameServices::PopulateNativeAd(nativeAd_);
    Show();
}

void RevivePopup::OnShowCompleted() {
    if (!info_) return;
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
    if (!video.Started()) {
        GameServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
        co_return;
    }
    watching_ = true;
    co_await video.Finished();
    watching_ = false;
    if (!video.Earned() || !IsOpen()) co_return;
    next_ = Next::Revive;
    Close();
}

void RevivePopup::OnButtonReviveRestartClicked() {
    GameServices::PlayButtonClicked();
    next_ = Next::Restart;
    Close();
}
