#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"

class PlayerProgress;

namespace engine {
class RectTransform;
class ScrollView;
}  // namespace engine

struct GameTheme;
class ThemeItemDataSource;

// The theme popup: every theme of the catalogue as a card in a two-column scrolling grid.
// Picking an unlocked card makes its theme the one in use at once (stored in the player's
// record, its pictures loaded) and tells the opener, which redraws behind it.
class ThemesPopupController : public engine::Component {
  public:
    explicit ThemesPopupController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's progress, which outlives every scene.
    PlayerProgress& playerProgress;

    static constexpr float SPACING = 32;
    static constexpr float DEFAULT_ITEM_HEIGHT = 487;
    static constexpr float PADDING = 32;
    static constexpr float DEFAULT_ITEM_WIDTH = 391;

    // One card, built under scrollViewContent.
    engine::Template itemTemplate;
    engine::RectTransform* scrollViewContent = nullptr;
    engine::ScrollView* scrollView = nullptr;
    std::function<void()> saveCallback;
    bool suspendOnSelected = false;
    bool alreadyLoad = false;

    // Builds the cards on the first call (the change action of that call is kept); every
    // call puts the list back at its top.
    void PrepareData(std::vector<GameTheme>* gameThemes, std::function<void()> onThemeChanged);
    void OnItemSelected(ThemeItemDataSource* themeItem);
    ThemeItemDataSource* GetCurrentActiveTheme() const;

    // The popup's content on a card of the opener's scene: the scroll view and the card
    // template, with this controller on the card. The opener adds its own close button.
    static ThemesPopupController* Build(engine::Node* card, PlayerProgress& playerProgress);

  private:
    engine::Routine AsyncDelayEnableScrollView();
};
