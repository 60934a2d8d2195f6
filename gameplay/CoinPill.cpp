/*
 * Builds the coin pill and keeps a dialog's copy lined up with the original. A follower component
 * on the copy rereads the original's rectangle at each update, so a layout change needs no notice.
 * Positions go through screen coordinates, since the two may have different parents and scales.
 */
#include "gameplay/CoinPill.h"

#include "content/PlayerProgress.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/GameLayout.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

Label* CoinPill(Node* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                CoinCounter::Source coins) {
    Image* pill = Pill(parent, name, "ui/btn_blue", anchor, pos, GameLayout::COIN_PILL);
    pill->raycastTarget = false;
    UiBuilder::AddImage(pill->GetNode(), "Coin", "ui/coin", {0, 0.5f}, {0, 0}, {112, 112})->raycastTarget =
        false;
    Label* label = Text(pill->GetNode(), "Coin Count", "0", 50, WHITE, {0.5f, 0.5f}, {28, 2}, {190, 84});
    label->outlineColor = BLUE_EDGE;
    label->outlineWidth = 4;
    CoinCounter::Attach(label, std::move(coins));
    return label;
}

namespace {

class CoinPillCopy : public Component {
  public:
    NodeRef original;

    void Update() override {
        Node* from = original.Get();
        auto* source = from ? from->GetComponent<RectTransform>() : nullptr;
        auto* rect = GetNode()->GetComponent<RectTransform>();
        Node* parent = GetNode()->Parent();
        auto* space = parent ? parent->GetComponent<RectTransform>() : nullptr;
        // With the original gone or no pill inside yet, the copy stays where it was.
        if (!source || !rect || !space || GetNode()->ChildCount() == 0) return;
        const Rect r = source->LocalRect();
        const Vector2 centre =
            space->ScreenToLocal(source->LocalToScreen({r.x + r.width / 2, r.y + r.height / 2}));
        // Middle of the right edge: its distance from the centre is half the width in the parent's
        // units, so a 200-wide pill with its edge 50 away gets scale 2 * 50 / 200 = 0.5.
        const Vector2 edge = space->ScreenToLocal(source->LocalToScreen({r.x + r.width, r.y + r.height / 2}));
        const Rect s = space->LocalRect();
        // The position counts from the anchor, so the parent's middle is subtracted below.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = {centre.x - (s.x + s.width / 2), centre.y - (s.y + s.height / 2)};
        // The copy's own scale is its opening's; the pill inside takes the top bar's.
        const float scale = r.width > 0 ? 2 * (edge - centre).Length() / r.width : 1;
        GetNode()->Child(0)->localScale = {scale, scale};
    }
};

}  // namespace

void FollowCoinPill(Node* copy, Node* original) {
    if (!copy || !original) return;
    auto* follower = copy->GetComponent<CoinPillCopy>();
    // A repeated call retargets the existing follower; two would both write the position.
    if (!follower) follower = copy->AddComponent<CoinPillCopy>();
    follower->original = original->Ref();
}

CoinCounter::Source PlayerCoins(const PlayerProgress& progress) {
    // Held by reference: progress must outlive every counter using this source.
    return [&progress] { return progress.Config().totalCoin; };
}
