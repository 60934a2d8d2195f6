/*
 * Builds the daily chest popup as a node tree and hands its pieces to a PanelDailyChestController,
 * which is attached first so that the later steps can fill its fields. Presses on the chests, the
 * collect buttons and the close button reach that controller through listeners that hold its
 * pointer. The controller is also stored on the MenuController, whose labelCoin is read once here
 * and so has to be set before the build.
 */
#include "engine/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuController.h"
#include "menus/MenuUi.h"
#include "menus/PanelDailyChestController.h"

using namespace engine;
using namespace MenuUi;

// The daily chest: three chests that wait at scale 0 for the entrance, a dimmed backdrop at
// alpha 0, and the collect buttons and coin counter hidden until a chest opens.
void MainMenuPopups::BuildDailyChest(Node* layer, MenuController* c) {
    Node* panel = UiBuilder::AddStretched(layer, "PanelDailyChest");
    auto* d = panel->AddComponent<PanelDailyChestController>();
    c->dailyChestController = d;
    d->arrayBonus = {50, 100, 150, 200, 300};
    d->imgBackground = panel->AddComponent<Image>();
    d->imgBackground->color = Color(0, 0, 0, 0);

    Node* title = UiBuilder::AddPanel(panel, "Title", {0.5f, 0.5f}, {0, 520}, {1000, 220});
    title->AddComponent<Image>()->SetPicture("ui/ribbon");
    Title(title, "Label", "Daily chest", 76, RED_EDGE, {0.5f, 0.5f}, {0, 28}, {700, 120});
    Text(panel, "Hint", "Pick a chest and watch a video to open it", 44, WHITE, {0.5f, 0.5f}, {0, 330},
         {900, 70});
    // Scaling the ribbon's node hides the label with it, because the label is its child. The hint
    // hangs on the panel itself and keeps its full size.
    title->localScale = {0, 0};
    d->panelTitle = title;

    // Addresses of the controller's three fields, so the loop can fill them by index: 0 is left, 1
    // is centre, 2 is right.
    DailyChestItem** chests[] = {&d->leftChest, &d->centerChest, &d->rightChest};
    // Loaded once and shared by all three chests.
    const auto openPicture = Texture::Load("ui/chest_open");
    // The holders stand at (i - 1) * 330 from the centre, which gives x = -330, 0 and 330.
    for (int i = 0; i < 3; ++i) {
        // The prize's resting place is given in a 192-unit chest; the holder draws it larger.
        Node* holder = UiBuilder::AddPanel(panel, "Chest Holder", {0.5f, 0.5f},
                                           {static_cast<float>(i - 1) * 330, 40}, {192, 192});
        // The enlargement sits on the holder because the chest node's own scale starts at 0. A
        // 192-unit chest is drawn 288 wide, which leaves 42 between neighbours.
        holder->localScale = {1.5f, 1.5f};
        Button* b =
            UiBuilder::AddButton(holder, "Chest", "ui/chest_closed", {0.5f, 0.5f}, {0, 0}, {192, 192});
        Node* node = b->GetNode();
        auto* item = node->AddComponent<DailyChestItem>();
        item->chestOpen = openPicture;
        item->imgBackground = node->GetComponent<Image>();
        Image* play = UiBuilder::AddImage(node, "Play", "ui/round_green", {0.5f, 0}, {0, 6}, {72, 76});
        // The badge and its icon lie over the chest and must not catch the presses meant for its
        // button.
        play->raycastTarget = false;
        UiBuilder::AddImage(play->GetNode(), "Icon", "ui/ic_play", {0.5f, 0.5f}, {3, 3}, {42, 42})
            ->raycastTarget = false;
        item->imgPlay = play;
        // The prize rises from inside the chest to its resting place above the lid.
        Node* prize = UiBuilder::AddPanel(node, "Prize", {0, 0}, {96, 60}, {150, 70});
        // One group alpha hides the coin and the amount together.
        prize->AddComponent<CanvasGroup>()->alpha = 0;
        UiBuilder::AddImage(prize, "Coin", "ui/coin", {0, 0.5f}, {28, 0}, {56, 56})->raycastTarget = false;
        item->lbAmount = Title(prize, "Amount", "", 40, ORANGE_EDGE, {0, 0.5f}, {100, 0}, {100, 60});
        item->imgBagged = prize;
        node->localScale = {0, 0};
        *chests[i] = item;
        // Both pointers are copied into the listener, since node ends with this pass of the loop.
        // The node tells the controller which chest was pressed.
        b->AddListener([d, node] { d->OnChestClicked(node); });
    }

    Image* coinPanel = Pill(panel, "PanelCoin", "ui/btn_orange", {0.5f, 0.5f}, {60, -260}, {300, 100});
    coinPanel->raycastTarget = false;
    Image* coin =
        UiBuilder::AddImage(coinPanel->GetNode(), "Coin", "ui/coin", {0, 0.5f}, {-10, 0}, {120, 120});
    coin->raycastTarget = false;
    d->imgCoin = coin->GetNode();
    d->lbCoin = Text(coinPanel->GetNode(), "Coin Count", "0", 50, WHITE, {0.5f, 0.5f}, {30, 2}, {200, 84});
    d->lbCoin->outlineColor = ORANGE_EDGE;
    d->lbCoin->outlineWidth = 4;
    d->panelCoin = coinPanel->GetNode();
    d->panelCoin->SetActive(false);
    d->lbMainCoin = c->labelCoin;

    d->btnCollect = PillButton(panel, "ButtonCollect", "ui/btn_blue", "Collect", BLUE_EDGE, {0.5f, 0.5f},
                               {-230, -460}, {400, 150}, [d] { d->OnButtonCollectClicked(); });
    d->btnCollectDouble =
        PillButton(panel, "ButtonCollectDouble", "ui/btn_green", "x2 Video", GREEN_EDGE, {0.5f, 0.5f},
                   {230, -460}, {400, 150}, [d] { d->OnButtonCollectDoubleClicked(); });
    d->btnCollect->GetNode()->SetActive(false);
    d->btnCollectDouble->GetNode()->SetActive(false);
    d->btnClose = RoundButton(panel, "ButtonClose", "ui/round_grey", "ui/ic_close", {0.5f, 0.5f}, {420, 680},
                              120, [d] { d->OnButtonCloseClicked(); });
    // The close button stays active at scale 0, while the collect buttons above are switched off
    // as nodes.
    d->btnClose->GetNode()->localScale = {0, 0};
    panel->SetActive(false);
}
