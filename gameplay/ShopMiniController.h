#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "gameplay/PurchaseItem.h"
#include "gameplay/ShopMiniItemDataSource.h"
#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollView;
}  // namespace engine

struct GameConfig;

// The in-game coin shop: boosters for coins, boosters or coins for a rewarded video. Rows are
// made once per scene; each opening renews only the action and scrolls back to the top. Its close
// button (or the back key) closes it.
class ShopMiniController : public Popup {
  public:
    explicit ShopMiniController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's playerProgress, which outlives every scene.
    PlayerProgress& playerProgress;

    using SaveCallback = std::function<void(const PurchaseItem& item, bool success)>;

    static constexpr float SPACING = 36;
    static constexpr float DEFAULT_ITEM_HEIGHT = 228;
    static constexpr float PADDING = 32;
    static constexpr float DEFAULT_ITEM_WIDTH = 824;

    // Builds one row (with its ShopMiniItemDataSource) under the given parent.
    engine::Template rowTemplate;
    engine::RectTransform* scrollViewContent = nullptr;
    engine::ScrollView* scrollView = nullptr;
    // The player's coins while the shop is open, above its backdrop where the top bar shows them
    // (the card keeps clear of the top bar); labelCoin is its count.
    engine::Node* coinPill = nullptr;
    engine::Label* labelCoin = nullptr;
    std::vector<PurchaseItem> arrayPurchaseItem;
    SaveCallback saveCallback;
    std::unique_ptr<PurchaseItem> cachePurchaseItem;
    std::vector<ShopMiniItemDataSource*> rows;

    void PrepareData(const std::vector<PurchaseItem>& items, SaveCallback action);
    // Ready to open with the items and the action for each purchase (the rows laid out, the
    // list at its top); Show opens it.
    void Prepare(const std::vector<PurchaseItem>& items, SaveCallback action);
    void OnButtonShopMiniCloseClicked();
    void BuyItem(ShopMiniItemDataSource* row);
    void UpdateShopMiniLabelCoin();

    // Adds an item's reward to the record by its kind; false for a kind that grants nothing.
    static bool GrantReward(GameConfig& config, int32_t bonusKind, int32_t amount);

  protected:
    void OnShowCompleted() override;
    void OnCloseCompleted() override;

  private:
    void HideCoins();
    // What a purchase gave, from its row's button; coins fly to the pill.
    void Celebrate(ShopMiniItemDataSource* row, const PurchaseItem& item);
    ShopMiniItemDataSource* cacheRow_ = nullptr;
    engine::Routine AsyncEnableScroll();
    void OnVideoFinished(bool success);
};
