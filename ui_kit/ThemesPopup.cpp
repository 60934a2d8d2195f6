/*
 * Opens and closes the card that holds the theme list. Build puts a ThemesPopupController on the
 * same card, and that controller fills and runs the list. Opening activates the card, hands the
 * controller the catalogue and the opener's callback, and shows the popup after a short wait in a
 * routine.
 */
#include "ui_kit/ThemesPopup.h"

#include "content/PlayerProgress.h"
#include "engine/Node.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/ThemesPopupController.h"

using namespace engine;
using namespace MenuUi;

ThemesPopup* ThemesPopup::Build(Node* layer, PlayerProgress& playerProgress) {
    Node* card = PopupCard(layer, "PanelThemes", "Themes", MenuLayout::THEMES_CARD);
    auto* p = card->AddComponent<ThemesPopup>(playerProgress);
    p->cancelable = false;
    p->themes_ = ThemesPopupController::Build(card, playerProgress);
    CloseButton(card, "ButtonThemeClose", [p] { p->OnButtonThemeCloseClicked(); });
    card->SetActive(false);
    return p;
}

void ThemesPopup::OpenThemePopup(std::function<void()> onThemeChanged) {
    GetNode()->SetActive(true);
    // With no catalogue loaded the popup still opens, only with no list prepared.
    if (themes_ && playerProgress.gameThemeDataList)
        themes_->PrepareData(&playerProgress.gameThemeDataList->gameThemes, std::move(onThemeChanged));
    StartRoutine(AsyncDelayShowThemePopup());
}

Routine ThemesPopup::AsyncDelayShowThemePopup() {
    co_await WaitSeconds(0.1);
    Show();
}

void ThemesPopup::OnButtonThemeCloseClicked() {
    MenuServices::PlayButtonClicked();
    Close();
}
