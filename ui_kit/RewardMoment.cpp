/*
 * Shows won prizes as rising captions and, for coin prizes, as coins that fly to a counter. Play
 * adds a node with a MomentPlayer, whose AsyncRun waits out a video on screen, lets Stage build
 * everything, then destroys the node after SECONDS. Stage gives each caption and coin a routine of
 * its own on the player. Coins are held back from CoinCounter when staged and landed share by
 * share; the player's pending count tracks what is still held, so that OnDestroy can land the
 * rest.
 */
#include "ui_kit/RewardMoment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelStyle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "services/AdManager.h"
#include "ui_kit/CoinCounter.h"

using namespace engine;

namespace {

constexpr float CAPTION_HEIGHT = 96;
// Measured from middle to middle, so stacked captions of height 96 stand 14 apart.
constexpr float CAPTION_GAP = 110;
constexpr float RISE = 160;
constexpr float COIN_SIZE = 96;
constexpr float EDGE_MARGIN = 40;

// A booster's caption carries its disc and white icon, as its button under the board does.
struct Look {
    // Null for a kind without a disc; its icon then fills the whole picture square.
    const char* disc;
    // Null marks an unknown kind: Stage skips such a reward and Picture returns an empty string.
    const char* icon;
};

Look LookFor(int32_t kind) {
    switch (kind) {
        case RewardBonus::BONUS_KIND_COIN:
            return {nullptr, "ui/coin"};
        case RewardBonus::BONUS_KIND_HINT:
            return {"ui/round_yellow", "ui/ic_hint"};
        case RewardBonus::BONUS_KIND_UNDO:
            return {"ui/round_blue", "ui/ic_undo"};
        case RewardBonus::BONUS_KIND_SHUFFLE:
            return {"ui/round_purple", "ui/ic_shuffle"};
        default:
            return {nullptr, nullptr};
    }
}

// The middle of a laid-out node, in the anchored position a centred child of `space` takes.
Vector2 CentreIn(const RectTransform* space, const Node* node) {
    const auto* rect = node ? node->GetComponent<RectTransform>() : nullptr;
    // Without a space or a laid-out node the result is the middle of the space, so a moment with
    // no origin plays from there.
    if (!space || !rect) return {0, 0};
    const Rect r = rect->LocalRect();
    const Vector2 local = space->ScreenToLocal(rect->LocalToScreen({r.x + r.width / 2, r.y + r.height / 2}));
    const Rect s = space->LocalRect();
    // Local coordinates count from the space's own origin, anchored ones from its middle. With s.x
    // = 0 and a width of 1080, a local x of 300 becomes -240.
    return {local.x - (s.x + s.width / 2), local.y - (s.y + s.height / 2)};
}

Node* Centred(Node* parent, const std::string& name, Vector2 at, Vector2 size) {
    return UiBuilder::AddPanel(parent, name, {0.5f, 0.5f}, at, size);
}

// The moment's node: it runs the captions and the coins, and gives back to the counters whatever
// coins are still on their way when it goes (a scene change mid-flight).
class MomentPlayer : public Component {
  public:
    // Coins held in CoinCounter and not yet landed. Stage adds whole amounts and AsyncCoin takes
    // off shares, so it must change together with Hold and Land.
    int32_t pending = 0;

    void OnDestroy() override {
        CoinCounter::Land(pending);
        pending = 0;
    }

    // Waits its turn, pops up, then flies; the waits run one after another, so a coin lands 0.6
    // seconds after its delay.
    Routine AsyncCoin(Node* coin, Vector2 to, float delay, int32_t share) {
        co_await WaitSeconds(delay);
        coin->SetActive(true);
        const Vector2 full{1, 1};
        co_await Tween::Scale(coin, full, 0.15f, Ease::OutBack);
        auto* rect = coin->GetComponent<RectTransform>();
        co_await UiTweens::AnchoredMove(rect, to, 0.45f, Ease::InSine);
        // No wait may come between these two lines: if the node went in between, OnDestroy would
        // land a wrong amount.
        pending -= share;
        CoinCounter::Land(share);
        coin->Destroy();
    }

    Routine AsyncCaption(Node* caption, float delay, bool rise) {
        co_await WaitSeconds(delay);
        caption->SetActive(true);
        const Vector2 full{1, 1};
        // Not awaited, like the rise below, so growing, rising and the 0.75 second hold run side
        // by side. The fade starts while the rise is in its last 0.15 seconds, and the caption is
        // gone at 1.05, within SECONDS.
        Tween::Scale(caption, full, 0.2f, Ease::OutBack);
        auto* rect = caption->GetComponent<RectTransform>();
        if (rise) UiTweens::AnchoredMoveY(rect, rect->anchoredPosition.y + RISE, 0.9f, Ease::OutCubic);
        co_await WaitSeconds(0.75);
        co_await UiTweens::GroupFade(caption->GetComponent<CanvasGroup>(), 0, 0.3f);
        caption->SetActive(false);
    }

    // The arguments are taken by value because the routine goes on after Play has returned, when
    // the caller's list may no longer exist.
    Routine AsyncRun(NodeRef from, std::vector<RewardBonus> rewards, NodeRef coinTarget);
};

// Builds the caption hidden, with the picture on the left and the text on the right, and sizes it
// to its text. AsyncCaption later shows it and needs the CanvasGroup added here for the fade.
Node* BuildCaption(Node* parent, const RewardBonus& reward, Vector2 at) {
    LabelStyle style = LabelStyle::Title(64, LabelStyle::WOOD_EDGE);
    style.color = LabelStyle::GOLD;
    const Look look = LookFor(reward.bonusKind);
    Node* caption = Centred(parent, "Caption", at, {10, CAPTION_HEIGHT});
    caption->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Label* label = UiBuilder::AddLabel(caption, "Text", RewardMoment::Caption(reward), style,
                                       Place{.anchor = Anchor::Right, .size = {10, CAPTION_HEIGHT}});
    label->raycastTarget = false;
    // The width of 10 given above is only a placeholder until the text can be measured. A text of
    // 200 makes textWidth 216 and, with a picture, pictureWidth 108 and width 324: the picture
    // takes 0 to 96, the text 108 to 324.
    const float textWidth = label->PreferredWidth() + 16;
    const float pictureWidth = look.icon ? CAPTION_HEIGHT + 12 : 0;
    const float width = textWidth + pictureWidth;
    caption->GetComponent<RectTransform>()->SetWidth(width);
    auto* labelRect = label->GetNode()->GetComponent<RectTransform>();
    labelRect->SetWidth(textWidth);
    labelRect->anchoredPosition = {-textWidth / 2, 0};
    if (look.icon) {
        const Vector2 pictureAt{CAPTION_HEIGHT / 2, 0};
        Node* holder =
            UiBuilder::AddPanel(caption, "Picture", {0, 0.5f}, pictureAt, {CAPTION_HEIGHT, CAPTION_HEIGHT});
        if (look.disc) {
            UiBuilder::AddImage(holder, "Disc", look.disc,
                                Place{.size = {CAPTION_HEIGHT, CAPTION_HEIGHT * 1.06f}})
                ->raycastTarget = false;
            UiBuilder::AddImage(
                holder, "Icon", look.icon,
                Place{.offset = {0, 3}, .size = {CAPTION_HEIGHT * 0.6f, CAPTION_HEIGHT * 0.6f}})
                ->raycastTarget = false;
        } else {
            UiBuilder::AddImage(holder, "Icon", look.icon, Place{.size = {CAPTION_HEIGHT, CAPTION_HEIGHT}})
                ->raycastTarget = false;
        }
    }
    // The starting size of the pop; AsyncCaption scales it up to 1.
    caption->localScale = {0.6f, 0.6f};
    caption->SetActive(false);
    return caption;
}

}  // namespace

std::string RewardMoment::Caption(const RewardBonus& reward) {
    // Only exactly 1 takes the singular; 0 would read "+0 coins".
    const bool one = reward.amount == 1;
    const char* what = nullptr;
    switch (reward.bonusKind) {
        case RewardBonus::BONUS_KIND_COIN:
            what = one ? "coin" : "coins";
            break;
        case RewardBonus::BONUS_KIND_HINT:
            what = one ? "hint" : "hints";
            break;
        case RewardBonus::BONUS_KIND_UNDO:
            what = one ? "undo" : "undos";
            break;
        case RewardBonus::BONUS_KIND_SHUFFLE:
            what = one ? "shuffle" : "shuffles";
            break;
        default:
            return "+" + std::to_string(reward.amount);
    }
    return "+" + std::to_string(reward.amount) + " " + what;
}

std::string RewardMoment::Picture(int32_t bonusKind) {
    const Look look = LookFor(bonusKind);
    // A std::string must not be built from a null pointer, hence the empty string for unknown
    // kinds.
    return look.icon ? look.icon : "";
}

namespace {

// Runs in one go without waiting, so the pointers it keeps into rewards stay good for as long as
// it needs them.
void Stage(Node* moment, MomentPlayer* player, Node* from, const std::vector<RewardBonus>& rewards,
           Node* coinTarget) {
    // The moment is stretched over its parent, so positions worked out in the parent's space also
    // serve for the moment's children.
    const auto* space = moment->Parent() ? moment->Parent()->GetComponent<RectTransform>() : nullptr;
    const Vector2 start = CentreIn(space, from);
    const bool still = Motion::Reduced();

    std::vector<const RewardBonus*> shown;
    for (const RewardBonus& reward : rewards) {
        // Filtering first keeps the stack free of gaps, since the captions are placed by their
        // index in this list.
        if (reward.amount > 0 && LookFor(reward.bonusKind).icon) shown.push_back(&reward);
    }
    // The captions stack upwards from the prize, the first at the bottom.
    for (size_t i = 0; i < shown.size(); ++i) {
        const Vector2 at{start.x, start.y + static_cast<float>(i) * CAPTION_GAP};
        Node* caption = BuildCaption(moment, *shown[i], at);
        // Kept inside the screen: a prize won at the card's edge (a shop row's button) centres its
        // caption over a point near the side.
        if (space) {
            auto* rect = caption->GetComponent<RectTransform>();
            // In a space 1080 wide, a caption of 324 has room 540 - 162 - 40 = 338, so an x of 450
            // becomes 338. A caption too wide for the space gets room 0 and is centred; a negative
            // room would give std::clamp reversed bounds.
            const float room = std::max(0.0f, space->Width() / 2 - rect->Width() / 2 - EDGE_MARGIN);
            rect->anchoredPosition.x = std::clamp(rect->anchoredPosition.x, -room, room);
        }
        player->StartRoutine(player->AsyncCaption(caption, 0, !still));
    }
    // Coins fly only where there is a counter to fly to, and only with full motion.
    if (coinTarget && !still) {
        const Vector2 to = CentreIn(space, coinTarget);
        for (const RewardBonus* reward : shown) {
            if (reward->bonusKind != RewardBonus::BONUS_KIND_COIN) continue;
            // One coin for every ten, between 3 and 8: 50 gives 5 coins of 10, while 125 gives 8
            // coins with a share of 15.
            const int32_t count = std::clamp(reward->amount / 10, 3, 8);
            const int32_t share = reward->amount / count;
            // Held before any coin starts, and by the same amount as pending, so that the landings
            // add up to exactly what was held.
            CoinCounter::Hold(reward->amount);
            player->pending += reward->amount;
            for (int32_t c = 0; c < count; ++c) {
                // A little cloud of coins around the prize, spread by a fixed turn so no draw of
                // the shared random generator is spent on looks.
                const float angle = 2.4f * static_cast<float>(c);
                // Offsets lie on an ellipse 56 by 40 around the start; the second coin, at angle
                // 2.4, sits about 41 to the left and 27 up.
                const Vector2 at{start.x + 56 * std::cos(angle), start.y + 40 * std::sin(angle)};
                Image* coin =
                    UiBuilder::AddImage(moment, "Coin", "ui/coin", {0.5f, 0.5f}, at, {COIN_SIZE, COIN_SIZE});
                coin->raycastTarget = false;
                coin->GetNode()->localScale = {0, 0};
                coin->GetNode()->SetActive(false);
                // The last coin carries the remainder of the division: for 125 that is 125 - 15 *
                // 7 = 20. For an amount of 1 the share is 0 and the last of 3 coins brings the 1.
                const int32_t paid = c + 1 == count ? reward->amount - share * (count - 1) : share;
                // Coins leave 0.05 seconds apart. The eighth starts at 0.35 and lands at about
                // 0.95, before AsyncRun removes the node.
                player->StartRoutine(
                    player->AsyncCoin(coin->GetNode(), to, 0.05f * static_cast<float>(c), paid));
            }
        }
    }
}

}  // namespace

// False when there is no AdManager, so the moment then starts without waiting.
bool RewardMoment::VideoOnScreen() { return AdManager::instance && AdManager::instance->IsShowingVideo(); }

Routine MomentPlayer::AsyncRun(NodeRef from, std::vector<RewardBonus> rewards, NodeRef coinTarget) {
    // A video's reward is told before the player closes the video: the moment waits to be seen.
    while (RewardMoment::VideoOnScreen()) co_await NextFrame();
    // The nodes are looked up only now, after the wait. Stage copes with null for both: no origin
    // means the middle, no target means no coins.
    Stage(GetNode(), this, from.Get(), rewards, coinTarget.Get());
    co_await WaitSeconds(RewardMoment::SECONDS);
    GetNode()->Destroy();
}

// Without a layer nothing is shown and no coins are held. Destroying the returned node early is
// allowed for: OnDestroy lands whatever is pending.
Node* RewardMoment::Play(Node* layer, Node* from, const std::vector<RewardBonus>& rewards, Node* coinTarget) {
    if (!layer) return nullptr;
    Node* moment = UiBuilder::AddStretched(layer, "RewardMoment");
    auto* player = moment->AddComponent<MomentPlayer>();
    player->StartRoutine(player->AsyncRun(from ? from->Ref() : NodeRef(), rewards,
                                          coinTarget ? coinTarget->Ref() : NodeRef()));
    return moment;
}
