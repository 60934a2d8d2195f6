/*
 * Adds a row of three demo buttons to the HUD and a popup of sliding pages to the popup canvas.
 * Build makes everything once and connects the buttons through callbacks that capture the demo or
 * the popup, so both must outlive their buttons. Afterwards each press goes to a handler that
 * plays the click sound and calls one service: the pages popup, a toast or the full-screen
 * overlay. The page popup handles its own arrows and close button.
 */
#include "app/SandboxServicesDemo.h"

#include <string>

#include "content/Constant.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "services/SoundManager.h"
#include "ui_kit/GlobalPopupController.h"
#include "ui_kit/PopupController.h"

using namespace engine;

namespace {
constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";
constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";
const Color WHITE{1, 1, 1, 1};

struct PageContent {
    const char* title;
    const char* picture;
};
// One entry per page. Raising PAGES without adding a row leaves null strings in the last entry,
// which Build would pass on.
const PageContent PAGE_CONTENT[SandboxPagesPopup::PAGES] = {
    {"Fresh Fruits", "thumbs/fruits"}, {"Animal Friends", "thumbs/animals"}, {"Under the Sea", "thumbs/sea"}};

Button* PillButton(Node* parent, const char* name, const char* picture, const char* text, Vector2 anchor,
                   Vector2 position, Vector2 size) {
    Button* b = UiBuilder::AddButton(parent, name, picture, anchor, position, size);
    auto* image = b->GetNode()->GetComponent<Image>();
    image->SetBorder(64, 0, 64, 0);
    // Keeps the ends round at any height: 96 gives 0.75, so the 64 border becomes 48, half the
    // height.
    image->borderScale = size.y / 128.0f;
    // The text follows the button's height, about 40 for a height of 96. The box leaves 20 free at
    // each side, so a width of 280 gives the text 240.
    Label* label = UiBuilder::AddLabel(b->GetNode(), "Label", text, TEXT_FONT, size.y * 0.42f, WHITE,
                                       {0.5f, 0.5f}, {0, 4}, {size.x - 40, size.y - 20});
    label->outlineColor = Color(0, 0, 0, 0.35f);
    label->outlineWidth = 3;
    // The label lies over the button and would otherwise be in the way of its presses.
    label->raycastTarget = false;
    return b;
}

Button* RoundButton(Node* parent, const char* name, const char* round, const char* icon, Vector2 anchor,
                    Vector2 position, float size, float iconRotation = 0) {
    // Slightly taller than wide: a size of 120 gives 127.2 in height, with an icon of 72.
    Button* b = UiBuilder::AddButton(parent, name, round, anchor, position, {size, size * 1.06f});
    Image* i =
        UiBuilder::AddImage(b->GetNode(), "Icon", icon, {0.5f, 0.5f}, {0, 4}, {size * 0.6f, size * 0.6f});
    i->raycastTarget = false;
    i->GetNode()->localRotation = iconRotation;
    return b;
}
}  // namespace

SandboxServicesDemo* SandboxServicesDemo::Build(Node* hudCanvas, Node* popupCanvas) {
    // The demo sits on the same canvas as its buttons, so the pointer their callbacks capture
    // shares the canvas's lifetime.
    auto* demo = hudCanvas->AddComponent<SandboxServicesDemo>();
    Node* row = UiBuilder::AddPanel(hudCanvas, "Services", {0.5f, 1}, {0, -360}, {1000, 100});
    // With centres 310 apart and widths of 280, the three buttons leave gaps of 30 and span -450
    // to 450, inside the row's 1000.
    PillButton(row, "ButtonPages", "ui/btn_orange", "Pages", {0.5f, 0.5f}, {-310, 0}, {280, 96})
        ->AddListener([demo] { demo->OnButtonPagesClicked(); });
    PillButton(row, "ButtonToast", "ui/btn_blue", "Toast", {0.5f, 0.5f}, {0, 0}, {280, 96})
        ->AddListener([demo] { demo->OnButtonToastClicked(); });
    PillButton(row, "ButtonOverlay", "ui/btn_red", "Overlay", {0.5f, 0.5f}, {310, 0}, {280, 96})
        ->AddListener([demo] { demo->OnButtonOverlayClicked(); });

    Image* panel =
        UiBuilder::AddImage(popupCanvas, "PagesPopup", "ui/panel", {0.5f, 0.5f}, {0, 40}, {820, 1040});
    panel->SetBorder(60, 60, 60, 60);
    auto* popup = panel->GetNode()->AddComponent<SandboxPagesPopup>();
    demo->pages = popup;
    Node* ribbon = UiBuilder::AddPanel(panel->GetNode(), "Ribbon", {0.5f, 1}, {0, -10}, {960, 220});
    ribbon->AddComponent<Image>()->SetPicture("ui/ribbon");
    Label* title = UiBuilder::AddLabel(ribbon, "Title", "PAGES", TITLE_FONT, 72, WHITE, {0.5f, 0.5f}, {0, 28},
                                       {660, 120});
    title->outlineColor = Color(0.45f, 0.1f, 0.18f, 1);
    title->outlineWidth = 6;

    // The pages sit side by side on a strip behind a window one page wide.
    Node* window = UiBuilder::AddPanel(panel->GetNode(), "Window", {0.5f, 0.5f}, {0, 40},
                                       {SandboxPagesPopup::PAGE_WIDTH, 600});
    // Clips the strip to the window, so the neighbouring pages stay hidden.
    window->AddComponent<RectMask>();
    // Anchor and pivot are both at the left edge, so x = 0 shows page 0 and each further page is
    // one PAGE_WIDTH to the left. SandboxPagesPopup::SwapTo relies on this when it moves the strip
    // to -700 or -1400.
    popup->strip =
        UiBuilder::AddPanel(window, "Strip", {0, 0.5f}, {0, 0},
                            {SandboxPagesPopup::PAGE_WIDTH * SandboxPagesPopup::PAGES, 600}, {0, 0.5f});
    for (int i = 0; i < SandboxPagesPopup::PAGES; ++i) {
        // Pages are placed by their centres, measured from the strip's left edge: 350, 1050 and
        // 1750.
        const float x = (static_cast<float>(i) + 0.5f) * SandboxPagesPopup::PAGE_WIDTH;
        Node* page = UiBuilder::AddPanel(popup->strip, "Page", {0, 0.5f}, {x, 0},
                                         {SandboxPagesPopup::PAGE_WIDTH, 640});
        Image* picture =
            UiBuilder::AddImage(page, "Picture", PAGE_CONTENT[i].picture, {0.5f, 1}, {0, -250}, {460, 460});
        // The picture is fitted into the 460 square without being distorted.
        picture->preserveAspect = true;
        Label* name = UiBuilder::AddLabel(page, "Name", PAGE_CONTENT[i].title, TITLE_FONT, 64,
                                          Color(0.36f, 0.22f, 0.12f, 1), {0.5f, 0}, {0, 60}, {640, 100});
        name->shrinkToFit = true;
    }
    for (int i = 0; i < SandboxPagesPopup::PAGES; ++i) {
        // The subtraction of 1 centres exactly three dots, at -60, 0 and 60; another page count
        // needs a different shift. The first dot starts lit to match the popup's initial page 0,
        // since SwapTo colours the dots only on a change.
        popup->dots[static_cast<size_t>(i)] = UiBuilder::AddImage(
            panel->GetNode(), "Dot", "ui/badge", {0.5f, 0}, {(static_cast<float>(i) - 1) * 60, 232}, {36, 36},
            i == 0 ? SandboxPagesPopup::DOT_ON : SandboxPagesPopup::DOT_OFF);
    }
    RoundButton(panel->GetNode(), "ButtonPrevPage", "ui/round_blue", "ui/ic_back", {0, 0}, {110, 120}, 120)
        ->AddListener([popup] { popup->OnButtonPrevPageClicked(); });
    // Uses the same back arrow, turned by 180 degrees to point forward.
    RoundButton(panel->GetNode(), "ButtonNextPage", "ui/round_blue", "ui/ic_back", {1, 0}, {-110, 130}, 120,
                180)
        ->AddListener([popup] { popup->OnButtonNextPageClicked(); });
    PillButton(panel->GetNode(), "ButtonClosePages", "ui/btn_green", "Close", {0.5f, 0}, {0, 120}, {300, 110})
        ->AddListener([popup] { popup->OnButtonClosePagesClicked(); });
    // Starts hidden at zero scale, once all the content has been added; Show brings it up.
    panel->GetNode()->localScale = {0, 0};
    panel->GetNode()->SetActive(false);
    return demo;
}

void SandboxServicesDemo::OnButtonPagesClicked() {
    SoundManager::PlayButtonClicked();
    // A second press while the popup is open plays the sound but doesn't show it again.
    if (!pages->IsOpen()) pages->Show();
}

void SandboxServicesDemo::OnButtonToastClicked() {
    SoundManager::PlayButtonClicked();
    // A different message each time, so a burst shows how toasts stack.
    const char* messages[] = {Constant::ERROR_NO_ADS_FOUND, Constant::ERROR_NETWORK_NOT_REACHABLE,
                              Constant::ERROR_NOT_ENOUGH_COIN};
    // The counter is raised after its value is used, so the first press shows entry 0 and the
    // fourth comes round to it again.
    PopupController::ShowToastDialog(messages[toasts_++ % 3], 2);
}

void SandboxServicesDemo::OnButtonOverlayClicked() {
    SoundManager::PlayButtonClicked();
    Node* self = GetNode();
    // Up, held a moment as a scene load would hold it, and down again.
    GlobalPopupController::ShowFullScreenPopup("Loading...", [self] {
        // The 0.8 seconds count from when the overlay runs this callback, not from the press. The
        // delay is bound to the demo's node, which is captured instead of the component.
        Tween::Delay(self, 0.8f, [] { GlobalPopupController::CloseFullScreenPopup(); });
    });
}
