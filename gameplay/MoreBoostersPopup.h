#pragma once

#include <cstdint>
#include <functional>

#include "engine/Routine.h"
#include "ui_kit/Popup.h"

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
    static MoreBoostersPopup* Build(engine::Node* layer);

    // Opens for that booster (BoosterStock's kinds).
    void Open(int32_t bonusKind);
    int32_t Kind() const { return kind_; }
    Next NextStep() const { return next_; }
    const std::string& Title() const;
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
    engine::Image* picture_ = nullptr;
    engine::Image* videoPicture_ = nullptr;
    engine::Node* coinPill_ = nullptr;
    engine::Label* coins_ = nullptr;
    int32_t kind_ = 0;
    Next next_ = Next::Resume;
};
