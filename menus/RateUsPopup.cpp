/*
 * Builds a hidden card with a row of stars, a message, a rate button and a close button. The stars
 * are decoration and take no taps. Rating stores the player's acceptance and asks for a review but
 * leaves the card open, so the close button is what ends it.
 */
#include "menus/RateUsPopup.h"

#include "content/Constant.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

namespace {
constexpr int STARS = 5;
constexpr float STAR_PITCH = 140;
constexpr float STAR_SIZE = 130;
}  // namespace

RateUsPopup* RateUsPopup::Build(Node* layer) {
    Node* card = PopupCard(layer, "PanelRateUs", "Enjoying Tessera?", MenuLayout::RATE_US_CARD);
    auto* p = card->AddComponent<RateUsPopup>();
    p->cancelable = false;
    for (int i = 0; i < STARS; ++i) {
        // Centres the row on the card: the middle index is 2, so the five stars sit at -280, -140,
        // 0, 140 and 280.
        const float x = (static_cast<float>(i) - (STARS - 1) / 2.0f) * STAR_PITCH;
        UiBuilder::AddImage(card, "Star", "ui/star_full",
                            {.anchor = Anchor::Top, .offset = {x, -260}, .size = {STAR_SIZE, STAR_SIZE}})
            ->raycastTarget = false;
    }
    LabelStyle message = BodyStyle(46, BROWN_TEXT);
    message.wrap = true;
    AddLabel(card, "Message", "Tell us with a rating. It helps a lot!", message,
             {.offset = {0, -20}, .size = {720, 140}});
    PillButton(card,
               ButtonDef{.name = "ButtonRateUs",
                         .picture = "ui/btn_green",
                         .place = MenuLayout::FOOT_BUTTON,
                         .onClick = [p] { p->OnButtonRateUsClicked(); }},
               "Rate", GREEN_EDGE);
    CloseButton(card, "ButtonRateUsClose", [p] { p->OnButtonRateUsCloseClicked(); });
    card->SetActive(false);
    return p;
}

void RateUsPopup::OnButtonRateUsClicked() {
    // Saved before the review is requested, so the flag stands whatever comes of the request.
    Settings::SetInt(Constant::PREF_ACCEPT, 1);
    Settings::Save();
    MenuServices::RequestReviewOrTell();
}

void RateUsPopup::OnButtonRateUsCloseClicked() { Close(); }
