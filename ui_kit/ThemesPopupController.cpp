/*
 * Lays the themes out as a two-column grid of cards and switches the theme in use when one is
 * picked. Build makes the scroll view and sets the card template, so it has to run before
 * PrepareData, which creates the cards once and afterwards only rewinds the list. A click goes to
 * OnItemSelected, which repaints the old and new cards, stores the choice, loads the pictures and
 * calls saveCallback. The cards under scrollViewContent are the only record of which item is
 * active: GetCurrentActiveTheme searches them.
 */
#include "ui_kit/ThemesPopupController.h"

#include <memory>
#include <string>

#include "content/GameTheme.h"
#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "services/SoundManager.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ThemeItemDataSource.h"

using namespace engine;

void ThemesPopupController::PrepareData(std::vector<GameTheme>* gameThemes,
                                        std::function<void()> onThemeChanged) {
    if (!alreadyLoad) {
        saveCallback = std::move(onThemeChanged);
        alreadyLoad = true;
        const size_t count = gameThemes ? gameThemes->size() : 0;
        for (size_t i = 0; i < count; ++i) {
            Node* card = Instantiate(itemTemplate, scrollViewContent->GetNode());
            auto* rect = card->GetComponent<RectTransform>();
            const auto row = static_cast<float>(i / 2);
            rect->anchorMin = rect->anchorMax = {0, 1};
            rect->pivot = {0, 1};
            // Even indexes go left and odd ones right; y is negative because the cards hang from
            // the content's top left corner. Card 3 is in row 1, at x = 32 + 32 + 391 = 455 and y
            // = -(32 + 519) = -551.
            rect->anchoredPosition = {i % 2 == 0 ? PADDING : PADDING + SPACING + DEFAULT_ITEM_WIDTH,
                                      -(PADDING + row * (SPACING + DEFAULT_ITEM_HEIGHT))};
            auto* item = card->GetComponent<ThemeItemDataSource>();
            // The card gets the address of the vector's own element, not a copy, so the vector
            // must not reallocate while a card holds it.
            item->ApplyTheme(&(*gameThemes)[i]);
            // Without a callback on the first call the cards get no listener, so they show the
            // themes but do not react.
            if (saveCallback && item->button)
                item->button->AddListener([this, item] { OnItemSelected(item); });
        }
        // Rounds up so that an odd last card gets a row of its own: 5 themes give 3 rows and a
        // height of 64 + 3 * 487 + 2 * 32 = 1589. An empty list is handled apart, as rows - 1
        // would be negative there.
        const auto rows = static_cast<float>((count + 1) / 2);
        scrollViewContent->SetHeight(
            count == 0 ? 2 * PADDING : 2 * PADDING + rows * DEFAULT_ITEM_HEIGHT + (rows - 1) * SPACING);
    }
    if (scrollView) {
        // Leftover scrolling is stopped and the view disabled before the content is moved back,
        // and AsyncDelayEnableScrollView turns it on again half a second later.
        scrollView->StopMovement();
        scrollView->SetEnabled(false);
    }
    scrollViewContent->anchoredPosition = {0, 0};
    StartRoutine(AsyncDelayEnableScrollView());
}

Routine ThemesPopupController::AsyncDelayEnableScrollView() {
    co_await WaitSeconds(0.5);
    if (scrollView) scrollView->SetEnabled(true);
}

// Returns the first card whose theme is flagged active, or null after logging when there is none;
// OnItemSelected then has no card to deactivate.
ThemeItemDataSource* ThemesPopupController::GetCurrentActiveTheme() const {
    Node* content = scrollViewContent->GetNode();
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        auto* item = content->Child(i)->GetComponent<ThemeItemDataSource>();
        if (item && item->gameTheme && item->gameTheme->active) return item;
    }
    Log::Write("SOMETHING WRONG HERE!!!");
    return nullptr;
}

void ThemesPopupController::OnItemSelected(ThemeItemDataSource* themeItem) {
    SoundManager::PlayButtonClicked();
    if (!themeItem || !themeItem->gameTheme) return;
    GameTheme& theme = *themeItem->gameTheme;
    Log::Detail("CLICK ON THEME WITH ID: " + std::to_string(theme.itemID));
    // Picking the theme already in use ends here, so nothing is saved or loaded again and the
    // opener is not told.
    if (theme.active) return;
    if (theme.isLocked) {
        PopupController::ShowToastDialog(theme.errorMessage, 2);
        return;
    }
    // The old card is found by its theme's active flag, so it has to be looked up before the new
    // card is activated.
    if (ThemeItemDataSource* current = GetCurrentActiveTheme()) current->DeactiveThemeItem();
    themeItem->ActiveThemeItem();
    // The id goes into the config before the config is updated and the resources are loaded from
    // the same progress; the callback comes last, so the opener redraws with the new pictures.
    playerProgress.Config().themeID = theme.itemID;
    playerProgress.UpdateGameConfig();
    if (ResourceManager::instance) ResourceManager::instance->LoadThemeResources(playerProgress);
    if (saveCallback) saveCallback();
}

namespace {

std::unique_ptr<Node> MakeCard() {
    // Pressed as "ItemSelected N" by scripts: the card's button reports to OnItemSelected.
    auto card = std::make_unique<Node>("ItemSelected");
    auto* rect = card->AddComponent<RectTransform>();
    rect->sizeDelta = {ThemesPopupController::DEFAULT_ITEM_WIDTH, ThemesPopupController::DEFAULT_ITEM_HEIGHT};
    auto* item = card->AddComponent<ThemeItemDataSource>();
    item->imgBackground = card->AddComponent<Image>();
    Button* button = card->AddComponent<Button>();
    button->targetGraphic = item->imgBackground;
    button->focusCornerRadius = 36;
    item->button = button;
    item->imgThumb = UiBuilder::AddImage(card.get(), "Thumb", "", {0.5f, 1}, {0, -190}, {330, 330});
    item->imgThumb->preserveAspect = true;
    item->imgThumb->raycastTarget = false;
    item->lbTitle =
        MenuUi::Text(card.get(), "Title", "", 42, MenuUi::BROWN_TEXT, {0.5f, 0}, {0, 62}, {350, 70});
    item->imgLockOverlay =
        UiBuilder::AddImage(card.get(), "Lock", "ui/lock_badge", {0.5f, 1}, {0, -190}, {150, 150});
    // The lock lets clicks through to the card's button, which is how a locked theme gets to show
    // its message.
    item->imgLockOverlay->raycastTarget = false;
    return card;
}

}  // namespace

ThemesPopupController* ThemesPopupController::Build(Node* card, PlayerProgress& playerProgress) {
    auto* c = card->AddComponent<ThemesPopupController>(playerProgress);
    Node* viewport = UiBuilder::AddStretched(card, "Themes Scroll", Fill{30, 40, 30, 190});
    viewport->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    viewport->AddComponent<RectMask>();
    c->scrollView = viewport->AddComponent<ScrollView>();
    // The width is two cards, the gap and both margins: 2 * 391 + 32 + 2 * 32 = 878. The height is
    // that of an empty list until PrepareData sets it.
    Node* content = UiBuilder::AddPanel(viewport, "Content", {0.5f, 1}, {0, 0}, {878, 64}, {0.5f, 1});
    c->scrollViewContent = content->GetComponent<RectTransform>();
    c->scrollView->content = c->scrollViewContent;
    c->itemTemplate = MakeCard;
    return c;
}
