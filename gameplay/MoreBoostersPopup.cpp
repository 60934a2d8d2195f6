/*
 * Sells a booster for coins or a video and records where the player goes next. Open picks the
 * booster and dresses the card for it; the buy handler and the video routine let BoosterStock do
 * the giving, then refresh the counts and play the celebration. A purchase leaves the card open,
 * so the player can buy again. Closing by the button or for want of coins sets next_ before Close.
 * The coin pill sits beside the card in the layer, not in it, so it is shown and hidden
 * separately.
 */
#include "gameplay/MoreBoostersPopup.h"

#include <string>

#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/RewardBonus.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/CoinPill.h"
#include "gameplay/GameFlow.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameServices.h"
#include "progress/BoosterStock.h"
#include "ui_kit/CoinCounter.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/RewardMoment.h"

using namespace engine;
using namespace MenuUi;

namespace {

// Each booster on its own disc, the colour of its button under the board.
struct Offer {
    // These point at string literals, so an offer can be returned by value and has nothing to
    // free.
    const char* title;
    const char* picture;
    const char* disc;
};

Offer OfferFor(int32_t bonusKind) {
    switch (bonusKind) {
        case BoosterStock::BONUS_KIND_HINT:
            return {"MORE HINTS", "ui/ic_hint", "ui/round_yellow"};
        case BoosterStock::BONUS_KIND_SHUFFLE:
            return {"MORE SHUFFLES", "ui/ic_shuffle", "ui/round_purple"};
        // Undo doubles as the fallback: a kind that is neither hint nor shuffle gets the undo's
        // looks, and the two functions below fall back the same way.
        default:
            return {"MORE UNDOS", "ui/ic_undo", "ui/round_blue"};
    }
}

// How many a purchase with coins gives of that booster.
int32_t BoughtAmount(int32_t bonusKind) {
    // Read only for the celebration; by then BuyWithCoins has already done the giving.
    switch (bonusKind) {
        case BoosterStock::BONUS_KIND_HINT:
            return BoosterStock::REWARD_HINT;
        case BoosterStock::BONUS_KIND_SHUFFLE:
            return BoosterStock::REWARD_SHUFFLE;
        default:
            return BoosterStock::REWARD_UNDO;
    }
}

// The prize's kind as the reward captions name it.
int32_t RewardKindOf(int32_t bonusKind) {
    // Stock and rewards each have their own constants for the kinds, so they are matched by name
    // and not passed through as numbers.
    switch (bonusKind) {
        case BoosterStock::BONUS_KIND_HINT:
            return RewardBonus::BONUS_KIND_HINT;
        case BoosterStock::BONUS_KIND_SHUFFLE:
            return RewardBonus::BONUS_KIND_SHUFFLE;
        default:
            return RewardBonus::BONUS_KIND_UNDO;
    }
}

}  // namespace

MoreBoostersPopup* MoreBoostersPopup::Build(Node* layer, PlayerProgress& playerProgress) {
    namespace L = GameLayout;
    Label* title = nullptr;
    // The caption is only a start value: PopupCard hands back the label through the last argument,
    // and Open writes the booster's own title into it.
    Node* card = PopupCard(layer, "PanelMoreBonus", "MORE UNDOS", L::MORE_BOOSTERS_CARD, &title);
    auto* p = card->AddComponent<MoreBoostersPopup>(playerProgress);
    // No action beside the card: the back key presses its close button.
    p->cancelable = false;
    p->title_ = title;
    // Kept for Celebrate, which plays in the whole layer and not inside the card.
    p->layer_ = layer;
    // Added before the booster's picture, so the disc is drawn beneath it.
    p->disc_ = UiBuilder::AddImage(card, "Face", "ui/round_blue", L::At(Anchor::Top, {0, -330}, {240, 254}));
    p->disc_->raycastTarget = false;
    p->picture_ = UiBuilder::AddImage(card, "Bonus", "ui/ic_undo", L::At(Anchor::Top, {0, -322}, {150, 150}));
    p->picture_->raycastTarget = false;
    // The amounts are written out here and on the two buttons, while the giving goes by
    // BoosterStock, so a change there needs these texts changed too.
    AddLabel(card, "Offer", "Get 3 for 150 coins, or 1 for a video", BodyStyle(40, BROWN_TEXT),
             L::At(Anchor::Top, {0, -510}, {760, 60}));
    // The spaces before the price leave room for the coin picture added below; the video button's
    // caption does the same for its booster.
    Button* buy = PillButton(card,
                             ButtonDef{.name = "ButtonMoreBonusBuyCoin",
                                       .picture = "ui/btn_green",
                                       .place = L::At(Anchor::Bottom, {0, L::OFFER_BUY_Y}, L::OFFER_BUTTON),
                                       .onClick = [p] { p->OnButtonMoreBonusBuyCoinClicked(); }},
                             "   150", GREEN_EDGE);
    p->buyButton_ = buy->GetNode();
    UiBuilder::AddImage(buy->GetNode(), "Coin", "ui/coin", L::At(Anchor::Center, {-90, 6}, {90, 90}))
        ->raycastTarget = false;
    Button* video =
        PillButton(card,
                   ButtonDef{.name = "ButtonMoreBonusVideoAd",
                             .picture = "ui/btn_blue",
                             .place = L::At(Anchor::Bottom, {0, L::OFFER_VIDEO_Y}, L::OFFER_BUTTON),
                             .onClick = [p] { p->OnButtonMoreBonusVideoAdClicked(); }},
                   "   +1", BLUE_EDGE);
    p->videoButton_ = video->GetNode();
    // Starts as the undo; Open changes it together with the large picture.
    p->videoPicture_ = UiBuilder::AddImage(video->GetNode(), "Bonus", "ui/ic_undo",
                                           L::At(Anchor::Center, {-90, 6}, {80, 80}));
    p->videoPicture_->raycastTarget = false;
    UiBuilder::AddImage(video->GetNode(), "Video", "ui/ic_play", L::At(Anchor::Right, {-90, 6}, {64, 64}))
        ->raycastTarget = false;
    UiBuilder::AddButton(card, RoundButtonDef("ButtonMoreBonusClose", "ui/round_grey", "ui/ic_close",
                                              L::CLOSE_BUTTON, [p] { p->OnButtonMoreBonusCloseClicked(); }));
    card->localScale = {0, 0};
    card->SetActive(false);

    // Added to the layer after the card, so it is drawn over it, and the card's own scaling leaves
    // it alone.
    p->coinPill_ = UiBuilder::AddPanel(layer, "ShopCoin", L::SHOP_COIN);
    p->coins_ = CoinPill(p->coinPill_, "Coins", {0.5f, 0.5f}, {0, 0}, PlayerCoins(playerProgress));
    p->coinPill_->SetActive(false);
    return p;
}

const std::string& MoreBoostersPopup::Title() const {
    // The return is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return title_ ? title_->text : none;
}

void MoreBoostersPopup::Open(int32_t bonusKind) {
    kind_ = bonusKind;
    // Set again on every opening, or a visit that ended at the shop would send the next one there
    // too.
    next_ = Next::Resume;
    const Offer offer = OfferFor(bonusKind);
    if (title_) title_->SetText(offer.title);
    for (Image* image : {picture_, videoPicture_}) {
        if (image) image->SetPicture(offer.picture);
    }
    // Kept as a string of its own so that DiscPicture can answer without asking the image.
    discPicture_ = offer.disc;
    if (disc_) disc_->SetPicture(discPicture_);
    Show();
}

// The pill waits until the card has finished opening, then pops up on its own.
void MoreBoostersPopup::OnShowCompleted() { ShowCoins(); }

void MoreBoostersPopup::ShowCoins() {
    if (!coinPill_) return;
    coinPill_->SetActive(true);
    // Brings the count up to date before the pill grows into view. It also calls onStockChanged,
    // so the listener must accept a call when nothing was bought or given.
    StockChanged();
    coinPill_->localScale = {0, 0};
    Tween::Scale(coinPill_, {1, 1}, 0.3f, Ease::OutBack);
}

void MoreBoostersPopup::HideCoins() {
    if (!coinPill_) return;
    // The callback runs 0.3 s later, when the shrinking ends, and captures the node alone, so it
    // does not reach back into the popup.
    Node* coin = coinPill_;
    Tween::Scale(coin, {0, 0}, 0.3f, Ease::InBack).OnComplete([coin] { coin->SetActive(false); });
}

void MoreBoostersPopup::StockChanged() {
    // The counter sits on the label's own node; without a label or a counter this part is skipped,
    // but the listener is still told.
    if (auto* counter = coins_ ? coins_->GetNode()->GetComponent<CoinCounter>() : nullptr) counter->Refresh();
    if (onStockChanged) onStockChanged();
}

void MoreBoostersPopup::Celebrate(Node* from, int32_t amount) {
    // Display only: the prize handed over here names the kind and amount to show, and the stock
    // has been changed before the call.
    const RewardBonus prize{.bonusKind = RewardKindOf(kind_), .amount = amount};
    RewardMoment::Play(layer_, from, {prize}, nullptr);
}

void MoreBoostersPopup::OnButtonMoreBonusCloseClicked() {
    GameServices::PlayButtonClicked();
    HideCoins();
    next_ = Next::Resume;
    Close();
}

void MoreBoostersPopup::OnButtonMoreBonusBuyCoinClicked() {
    GameServices::PlayButtonClicked();
    // A refusal is answered as too few coins: the pill goes, the next step becomes the shop, and
    // the toast comes after Close.
    if (!BoosterStock::BuyWithCoins(playerProgress, kind_)) {
        HideCoins();
        next_ = Next::Shop;
        Close();
        GameServices::ShowToastDialog(Constant::ERROR_NOT_ENOUGH_COIN, 2);
        return;
    }
    // The counts are refreshed before the celebration, so the badges and coins are right while it
    // plays.
    StockChanged();
    GameServices::PlayRewardCollected();
    Celebrate(buyButton_, BoughtAmount(kind_));
}

void MoreBoostersPopup::OnButtonMoreBonusVideoAdClicked() {
    GameServices::PlayButtonClicked();
    // The kind goes in by value, because kind_ may change while the routine waits for the video.
    StartRoutine(AsyncWatchVideo(kind_));
}

// The booster asked for when the video started, even if the dialog was opened for another since.
Routine MoreBoostersPopup::AsyncWatchVideo(int32_t bonusKind) {
    GameFlow::RewardVideo video = GameFlow::RewardVideo::Play();
    if (!video.Started()) {
        GameServices::ShowToastDialog(Constant::ERROR_NO_ADS_FOUND, 2);
        co_return;
    }
    co_await video.Finished();
    if (!video.Earned()) co_return;
    co_await WaitFrameDuration();
    // Given without asking whether the dialog is still open: a video watched to its end pays out
    // even if the player has closed the card, and only the celebration depends on it.
    BoosterStock::GrantVideoReward(playerProgress, bonusKind);
    StockChanged();
    GameServices::PlayRewardCollected();
    // Only while the dialog still offers that booster: its button is where the prize shows.
    if (IsOpen() && kind_ == bonusKind) Celebrate(videoButton_, BoosterStock::REWARD_VIDEO);
}
