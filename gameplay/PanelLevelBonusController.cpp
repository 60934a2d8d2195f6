/*
 * Shows a level's prizes in shuffled closed chests and spends one key for each chest opened. Build
 * makes the hidden card; Open then shows it and starts AsyncLoadLevelReward, which lays out chests
 * and keys for that level. A chest's callback calls OnChestSelected, which pays the prize into the
 * player's config and fades a key, then Celebrate for the rising prize. totalKey links these
 * steps: it decides whether a chest pays, which key fades and when Collect appears.
 */
#include "gameplay/PanelLevelBonusController.h"

#include <cmath>
#include <vector>

#include "content/PlayerProgress.h"
#include "core/Saturating.h"
#include "core/Util.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/CoinPill.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameServices.h"
#include "ui_kit/CoinCounter.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/RewardMoment.h"
#include "ui_kit/TreasureItem.h"

using namespace engine;

namespace {
constexpr float CHEST_WIDTH = 200;
constexpr float CHEST_COLUMN = 250;
constexpr float KEY_SIZE = 88;
constexpr float KEY_PITCH = 100;
// A used key stays in its place, faded: the player sees how many were given and how many are left.
const Color USED_KEY{0.55f, 0.5f, 0.45f, 0.35f};
}  // namespace

void PanelLevelBonusController::LoadLevelReward(const LevelReward& reward) {
    StartRoutine(AsyncLoadLevelReward(reward));
}

// Takes the reward by value: the routine runs on after the caller has returned, when a reference
// could point at nothing.
Routine PanelLevelBonusController::AsyncLoadLevelReward(LevelReward reward) {
    co_await WaitFrameDuration();
    levelReward = reward;
    totalKey = reward.keyCount;
    const auto n = static_cast<int32_t>(reward.arrayBonus.size());
    // Rounds up to rows of three: 7 prizes give (7 + 2) / 3 = 3 rows, none give 0.
    const int32_t rows = (n + 2) / 3;
    // Height of the chest block: 3 rows take 3 * 165 + 2 * 64 = 623, and the card becomes 402 +
    // 623 + 489 = 1514 high. The max keeps the gaps at 0 when there are no rows.
    const float b =
        static_cast<float>(rows) * CHEST_HEIGHT + static_cast<float>(std::max(0, rows - 1)) * CHEST_SPACING;
    if (panelContent) panelContent->SetHeight(TOP_HEIGHT + b + BOTTOM_HEIGHT);

    for (size_t i = panelChests->ChildCount(); i-- > 0;) panelChests->Child(i)->Destroy();
    std::vector<RewardBonus> prizes = reward.arrayBonus;
    // Only this copy is shuffled; levelReward keeps the given order.
    Util::Shuffle(prizes);
    for (size_t i = 0; i < prizes.size(); ++i) {
        TreasureItem* chest = TreasureItem::Build(panelChests, {CHEST_WIDTH, CHEST_HEIGHT});
        auto* rect = chest->GetNode()->GetComponent<RectTransform>();
        const auto row = static_cast<int32_t>(i / 3);
        const auto inRow = std::min<int32_t>(3, n - row * 3);
        // Centres each row in steps of a column: three chests get -1, 0 and 1, two get -0.5 and
        // 0.5, a single one gets 0.
        const float column = static_cast<float>(i % 3) - static_cast<float>(inRow - 1) / 2;
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        // Measured down from the panel's top: row 0 is at -82.5, row 1 at -311.5.
        rect->anchoredPosition = {
            column * CHEST_COLUMN,
            -(CHEST_HEIGHT / 2 + static_cast<float>(row) * (CHEST_HEIGHT + CHEST_SPACING))};
        Node* from = chest->GetNode();
        chest->BindRewardBonus(prizes[i], [this, from](const RewardBonus& prize) {
            // Read before OnChestSelected spends the key: on the last key totalKey is already 0
            // afterwards, and the test would fail for a prize that was paid.
            const bool opened = totalKey > 0;
            OnChestSelected(prize);
            if (opened) Celebrate(from, prize);
        });
    }
    for (size_t i = panelKeys->ChildCount(); i-- > 0;) panelKeys->Child(i)->Destroy();
    // Gold keys with a dark rim: white padlocks vanished on the cream card.
    for (int32_t k = 0; k < totalKey; ++k) {
        UiBuilder::AddImage(panelKeys, "Key", "ui/key", {0.5f, 0.5f},
                            {(static_cast<float>(k) - static_cast<float>(totalKey - 1) / 2) * KEY_PITCH, 0},
                            {KEY_SIZE, KEY_SIZE})
            ->raycastTarget = false;
    }
    // The bottom part follows the chests: with 3 rows it moves to -(623 + 402) = -1025.
    if (panelBottom) panelBottom->anchoredPosition.y = -(b + TOP_HEIGHT);
    // Without keys no chest can open: the close button is the way on.
    if (buttonClose) buttonClose->GetNode()->SetActive(totalKey <= 0);
    UpdateCounts();
}

void PanelLevelBonusController::OnChestSelected(const RewardBonus& reward) {
    if (totalKey <= 0) return;
    totalKey -= 1;
    if (totalKey == 0) {
        // The last key: every other chest stays shut.
        for (size_t i = 0; i < panelChests->ChildCount(); ++i) {
            if (auto* chest = panelChests->Child(i)->GetComponent<TreasureItem>()) {
                chest->onItemSelected = nullptr;
                if (chest->button) chest->button->RemoveAllListeners();
            }
        }
        if (buttonClose) buttonClose->GetNode()->SetActive(true);
    }
    // totalKey, already lowered, is the index of the key to fade, so they go from the right: of 3
    // keys the first chest fades index 2.
    if (static_cast<size_t>(totalKey) < panelKeys->ChildCount()) {
        if (auto* key = panelKeys->Child(static_cast<size_t>(totalKey))->GetComponent<Image>())
            key->color = USED_KEY;
    }
    GameConfig& config = playerProgress.Config();
    switch (reward.bonusKind) {
        case RewardBonus::BONUS_KIND_COIN:
            config.totalCoin = Saturating::AddToStock(config.totalCoin, reward.amount);
            break;
        case RewardBonus::BONUS_KIND_HINT:
            config.totalHint = Saturating::AddToStock(config.totalHint, reward.amount);
            break;
        case RewardBonus::BONUS_KIND_UNDO:
            config.totalUndo = Saturating::AddToStock(config.totalUndo, reward.amount);
            break;
        case RewardBonus::BONUS_KIND_SHUFFLE:
            config.totalShuffle = Saturating::AddToStock(config.totalShuffle, reward.amount);
            break;
        default:
            break;
    }
    playerProgress.UpdateGameConfig();
    GameServices::PlayRewardCollected();
    UpdateCounts();
}

// Counts the keys as drawn, not totalKey: an alpha of exactly 1 means unused, and USED_KEY has
// 0.35. Another alpha on an unused key would drop it from the count. Without a key panel the
// result is 0.
int32_t PanelLevelBonusController::KeysLeftShown() const {
    int32_t left = 0;
    for (size_t i = 0; panelKeys && i < panelKeys->ChildCount(); ++i) {
        const auto* key = panelKeys->Child(i)->GetComponent<Image>();
        if (key && key->color.a == 1) ++left;
    }
    return left;
}

void PanelLevelBonusController::Celebrate(Node* chest, const RewardBonus& prize) {
    // Found by name: in Build only the coin picture is called Coin, so a rename there must be
    // repeated here. Without the bottom panel the target is null.
    Node* coin = panelBottom ? panelBottom->GetNode()->FindChild("Coin") : nullptr;
    RewardMoment::Play(GetNode()->Parent(), chest, {prize}, coin);
}

// Booster numbers are written straight from the config, while the coin label is left to the
// CoinCounter that Build attaches to it.
void PanelLevelBonusController::UpdateCounts() {
    const GameConfig& config = playerProgress.Config();
    if (auto* counter = labelCoin ? labelCoin->GetNode()->GetComponent<CoinCounter>() : nullptr)
        counter->Refresh();
    if (baggedHint) baggedHint->SetText(std::to_string(config.totalHint));
    if (baggedUndo) baggedUndo->SetText(std::to_string(config.totalUndo));
    if (baggedShuffle) baggedShuffle->SetText(std::to_string(config.totalShuffle));
}

void PanelLevelBonusController::Open(const LevelReward& reward) {
    GetNode()->SetActive(true);
    LoadLevelReward(reward);
    Show();
}

void PanelLevelBonusController::OnButtonCloseClicked() {
    GameServices::PlayButtonClicked();
    Close();
}

void PanelLevelBonusController::OnCloseCompleted() {
    // The chests go once the card has closed; the keys stay until the next load clears them.
    for (size_t i = panelChests->ChildCount(); i-- > 0;) panelChests->Child(i)->Destroy();
}

PanelLevelBonusController* PanelLevelBonusController::Build(Node* layer, PlayerProgress& playerProgress) {
    Node* card =
        MenuUi::PopupCard(layer, "PanelLevelRewardBonus", "BONUS CHESTS", GameLayout::BONUS_CHESTS_CARD);
    auto* c = card->AddComponent<PanelLevelBonusController>(playerProgress);
    // The player takes the prizes with Collect: nothing beside the card closes it.
    c->cancelable = false;
    c->panelContent = card->GetComponent<RectTransform>();
    c->lbTitle = MenuUi::Text(card, "Hint", "Open a chest with each key", 44, MenuUi::BROWN_TEXT, {0.5f, 1},
                              {0, -230}, {800, 70});
    c->panelKeys = UiBuilder::AddPanel(card, "Keys", {0.5f, 1}, {0, -320}, {700, 90});
    c->panelChests = UiBuilder::AddPanel(card, "Chests", {0.5f, 1}, {0, -TOP_HEIGHT}, {800, 10}, {0.5f, 1});
    // Placed as for one row of chests, at -567; AsyncLoadLevelReward moves it to suit the real
    // number of rows.
    Node* bottom = UiBuilder::AddPanel(card, "Bottom", {0.5f, 1}, {0, -TOP_HEIGHT - CHEST_HEIGHT}, {860, 420},
                                       {0.5f, 1});
    c->panelBottom = bottom->GetComponent<RectTransform>();
    // These three arrays share one index, so a new entry needs its place in each of them and in
    // the loop's count of 4.
    const char* icons[] = {"ui/coin", "ui/ic_hint", "ui/ic_undo", "ui/ic_shuffle"};
    const char* rounds[] = {"", "ui/round_yellow", "ui/round_blue", "ui/round_purple"};
    Label** labels[] = {&c->labelCoin, &c->baggedHint, &c->baggedUndo, &c->baggedShuffle};
    for (int i = 0; i < 4; ++i) {
        // Four columns centred on the card: -300, -100, 100 and 300.
        const float x = (static_cast<float>(i) - 1.5f) * 200;
        if (rounds[i][0]) {
            UiBuilder::AddImage(bottom, "Booster", rounds[i], {0.5f, 1}, {x, -80}, {110, 116})
                ->raycastTarget = false;
            UiBuilder::AddImage(bottom, "Icon", icons[i], {0.5f, 1}, {x, -76}, {64, 64})->raycastTarget =
                false;
        } else {
            UiBuilder::AddImage(bottom, "Coin", icons[i], {0.5f, 1}, {x, -80}, {100, 100})->raycastTarget =
                false;
        }
        *labels[i] =
            MenuUi::Title(bottom, "Count", "0", 44, MenuUi::PURPLE_EDGE, {0.5f, 1}, {x, -170}, {180, 60});
    }
    // The same number as the top bar's in every frame, coins on their way included.
    CoinCounter::Attach(c->labelCoin, PlayerCoins(playerProgress));
    c->buttonClose = MenuUi::PillButton(bottom, "ButtonClose", "ui/btn_green", "Collect", MenuUi::GREEN_EDGE,
                                        {0.5f, 1}, {0, -300}, {440, 140}, [c] { c->OnButtonCloseClicked(); });
    card->localScale = {0, 0};
    card->SetActive(false);
    return c;
}
