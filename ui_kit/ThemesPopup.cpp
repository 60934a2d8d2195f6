#include "ui_kit/ThemesPopup.h"

#include "content/GlobalData.h"
#include "engine/Node.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/ThemesPopupController.h"

using namespace engine;
using namespace MenuUi;

ThemesPopup* ThemesPopup::Build(Node* layer) {
    Node* card = PopupCard(layer, "PanelThemes", "Themes", MenuLayout::THEMES_CARD);
    auto* p = card->AddComponent<ThemesPopup>();
    p->cancelable = false;
    p->themes_ = ThemesPopupController::Build(card);
    CloseButton(card, "ButtonThemeClose", [p] { p->OnButtonThemeCloseClicked(); });
    card->SetActive(false);
    return p;
}

void ThemesPopup::OpenThemePopup(std::function<void()> onThemeChanged) {
    GetNode()->SetActive(true);
    if (themes_ && GlobalData::gameThemeDataList)
        themes_->PrepareData(&GlobalData::gameThemeDataList->gameThemes, std::move(onThemeChanged));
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
