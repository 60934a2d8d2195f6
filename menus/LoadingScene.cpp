/*
 * Builds the node tree of the start-up screen: a camera, a canvas, a panel with the logo and the
 * progress bar, and an error panel with a retry button. The nodes that change later are handed to
 * the LoadingSceneController as plain pointers while the tree is built. No loading or animation
 * happens here; that begins in the controller's Start.
 */
#include "menus/LoadingScene.h"

#include "content/KeepObject.h"
#include "content/ResourceManager.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "menus/LoadingSceneController.h"
#include "ui_kit/KeepObjectBuilder.h"
#include "ui_kit/MenuUi.h"

using namespace engine;

namespace {

// The services live on one object beside the scenes. A second start-up in the same run finds
// the first one in place and builds nothing.
void BuildKeepObject(PlayerProgress& playerProgress) { KeepObjectBuilder::Create(playerProgress); }

}  // namespace

void LoadingScene::Build(Node* root, PlayerProgress& playerProgress) {
    BuildKeepObject(playerProgress);

    auto* controller = root->AddComponent<LoadingSceneController>(playerProgress);
    Node* camNode = root->CreateChild("Main Camera");
    auto* camera = camNode->AddComponent<Camera>();
    camera->isMain = true;
    camera->backgroundColor = Color(0.98f, 0.85f, 0.7f, 1);

    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");
    controller->mainCanvas = canvas;
    MenuUi::CoverImage(canvas, "Background", "backgrounds/fruits");

    Node* panel = UiBuilder::AddStretched(canvas, "PanelLoading");
    controller->panelLoading = panel;
    UiBuilder::AddImage(panel, "Logo Tile", "ui/tile_face", {0.5f, 0.5f}, {0, 330}, {300, 330})
        ->raycastTarget = false;
    UiBuilder::AddImage(panel, "Logo Picture", "tiles/fruits/00_apple", {0.5f, 0.5f}, {0, 350}, {210, 210})
        ->raycastTarget = false;
    MenuUi::Title(panel, "Title", "Tessera", 170, MenuUi::PURPLE_EDGE, {0.5f, 0.5f}, {0, 40}, {900, 230});
    MenuUi::Text(panel, "Tagline", "Three alike clear", 54, MenuUi::BROWN_TEXT, {0.5f, 0.5f}, {0, -100},
                 {900, 80});

    Image* frame = MenuUi::Pill(panel, "ProgressBar", "ui/bar_frame", {0.5f, 0}, {0, 330}, {760, 72});
    frame->raycastTarget = false;
    controller->progressBar = frame->GetNode()->GetComponent<RectTransform>();
    // Width 0 is the empty bar. The controller widens this fill towards the width of its frame, so
    // a frame of 760 gives four steps of 190.
    Image* fill = MenuUi::Pill(frame->GetNode(), "PanelProgress", "ui/bar_fill", {0, 0.5f}, {0, 0}, {0, 72});
    fill->raycastTarget = false;
    auto* fillRect = fill->GetNode()->GetComponent<RectTransform>();
    // With the pivot on the left edge, a growing width extends the fill to the right; a centred
    // pivot would make it grow both ways.
    fillRect->pivot = {0, 0.5f};
    controller->panelProgress = fillRect;
    MenuUi::Title(panel, "Loading", "Loading...", 60, MenuUi::ORANGE_EDGE, {0.5f, 0}, {0, 230}, {700, 90});

    Node* error = UiBuilder::AddStretched(canvas, "PanelError");
    error->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    Node* card = MenuUi::PopupCard(error, "Card", "Oops...", {820, 620});
    controller->lbError =
        MenuUi::Text(card, "Message", "", 50, MenuUi::BROWN_TEXT, {0.5f, 0.5f}, {0, 40}, {700, 220});
    // The reason comes from the controller and can be longer than one line of the card.
    controller->lbError->wrap = true;
    MenuUi::PillButton(card, "ButtonRetry", "ui/btn_green", "Retry", MenuUi::GREEN_EDGE, {0.5f, 0}, {0, 110},
                       {440, 140}, [controller] { controller->OnButtonRetryClicked(); });
    // Hidden until the controller's Fail shows it with a message. It comes after the loading panel
    // on the canvas, so it is drawn over it.
    error->SetActive(false);
    controller->panelError = error;
}
