#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "ui_kit/Popup.h"

class PlayerProgress;

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

// "More undos", "More hints", "More shuffles": the offer when a booster has run out, three for
// 150 coins or one for a video, with the player's coins shown above the backdrop while it is up.
// Too few coins close it for the coin shop.
class MoreBoostersPopup : public Popup {
  public:
    enum class Next { Resume, Shop };

    // The card and its coin pill, hidden, in the scene's popup layer.
    explicit MoreBoostersPopup(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    static MoreBoostersPopup* Build(engine::Node* layer, PlayerProgress& playerProgress);

    // Opens for that booster (BoosterStock's kinds).
    void Open(int32_t bonusKind);
    int32_t Kind() const { return kind_; }
    Next NextStep() const { return next_; }
    const std::string& Title() const;
    // The disc the booster's picture sits on (its button's colour).
    const std::string& DiscPicture() const { return discPicture_; }
    // The copy of the coin pill it shows above its backdrop.
    engine::Node* CoinPillNode() const { return coinPill_; }
    // Told after every booster or coin the dialog gives or takes, for the screen's badges.
    std::function<void()> onStockChanged;

    void OnButtonMoreBonusCloseClicked();
    void OnButtonMoreBonusBuyCoinClicked();
    void OnButtonMoreBonusVideoAdClicked();

  protected:
    void OnShowCompleted() override;

  private:
    engine::Routine AsyncWatchVideo(int32_t bonusKind);
    void ShowCoins();
    void HideCoins();
    void StockChanged();

    engine::Label* title_ = nullptr;
    // Shows what a purchase or a video gave, from the button that gave it.
    void Celebrate(engine::Node* from, int32_t amount);

    engine::Node* layer_ = nullptr;
    engine::Node* buyButton_ = nullptr;
    engine::Node* videoButton_ = nullptr;
    engine::Image* disc_ = nullptr;
    engine::Image* picture_ = nullptr;
    engine::Image* videoPicture_ = nullptr;
    engine::Node* coinPill_ = nullptr;
    engine::Label* coins_ = nullptr;
    std::string discPicture_;
    int32_t kind_ = 0;
    Next next_ = Next::Resume;
};
