/*
 * Builds the node tree of the level selection: camera, canvas, a masked view with three pages of
 * level buttons, the top and bottom bars, and a popup canvas. The pages start with blank level
 * items, and the controller and the pager share them. Buttons and LevelPagerInput call the same
 * ChapterLevelController methods, so clicks and keys take one path. The order matters: progress is
 * loaded first, the controller exists before the buttons that call it, and the stretching comes
 * after the pages whose nodes it collects.
 */
#include "menus/ChapterLevelScene.h"

#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "menus/ChapterLevelController.h"
#include "menus/FragmentPage.h"
#include "menus/LevelPagerInput.h"
#include "menus/MenuFit.h"
#include "menus/SnapPagerController.h"
#include "menus/UILevelItem.h"
#include "progress/DeveloperMode.h"
#include "progress/GameSelection.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/PopupController.h"

using namespace engine;
using namespace MenuUi;

namespace {

constexpr int COLUMNS = 4;
constexpr float ITEM_W = 200;
// The button itself is only ITEM_W high; the extra 14 helps make room for the stars that hang over
// its lower edge.
constexpr float ITEM_H = 214;
constexpr float GAP_X = 40;
constexpr float GAP_Y = 24;
// A page, and the view a little taller than it.
constexpr float PAGE_HEIGHT = 1300;
constexpr float VIEW_HEIGHT = 1340;

// Loaded once per build and assigned to all 60 items, rather than loaded for each. Members are
// initialised in the order they are declared, so lockedNormal has to stay above lockedTreasure,
// which copies it.
struct LevelPictures {
    UILevelItem::Picture star = Texture::Load("ui/star_empty");
    UILevelItem::Picture starActive = Texture::Load("ui/star_full");
    UILevelItem::Picture lockedNormal = Texture::Load("ui/level_locked");
    // A locked bonus level is as grey as any locked one: only its faded chest tells it apart.
    UILevelItem::Picture lockedTreasure = lockedNormal;
    UILevelItem::Picture unlocked = Texture::Load("ui/level_done");
    UILevelItem::Picture onProgress = Texture::Load("ui/level_open");
    UILevelItem::Picture iconLocked = Texture::Load("ui/ic_lock");
    UILevelItem::Picture iconTreasure = Texture::Load("ui/chest_closed");
    UILevelItem::Picture iconOnProgress = Texture::Load("ui/ic_play");
};

// Builds one page: the grid of level items, then the loading text, lock and lock message, all
// three hidden at first. The click listeners keep the raw pointer c, so the controller must live
// as long as the buttons; it sits on the view node, above the pages in the tree.
FragmentPage* BuildPage(PlayerProgress& playerProgress, Node* content, const std::string& name,
                        ChapterLevelController* c, const LevelPictures& pictures) {
    Node* pageNode = UiBuilder::AddPanel(content, name, {0.5f, 0.5f}, {0, 0}, {1080, PAGE_HEIGHT});
    auto* page = pageNode->AddComponent<FragmentPage>(playerProgress);
    Node* grid = UiBuilder::AddPanel(pageNode, "Levels", {0.5f, 0.5f}, {0, 0}, {1080, PAGE_HEIGHT});
    page->content = grid;
    // 20 / 4 = 5 rows. The division drops any remainder, so LEVELS_PER_PAGE has to stay a multiple
    // of COLUMNS, or a last, partly filled row would be left out of the height and push the grid
    // off centre.
    const int rows = ChapterLevelScene::LEVELS_PER_PAGE / COLUMNS;
    // The grid without outer margins: 4 * 200 + 3 * 40 = 920 wide and 5 * 214 + 4 * 24 = 1166
    // high, which fits the page of 1080 by 1300.
    const float width = COLUMNS * ITEM_W + (COLUMNS - 1) * GAP_X;
    const float height = static_cast<float>(rows) * ITEM_H + static_cast<float>(rows - 1) * GAP_Y;
    for (int i = 0; i < ChapterLevelScene::LEVELS_PER_PAGE; ++i) {
        // Centre of the item, measured from the page's middle: column 0 is at -460 + 100 = -360,
        // and steps of 240 bring column 3 to 360.
        const float x = -width / 2 + ITEM_W / 2 + static_cast<float>(i % COLUMNS) * (ITEM_W + GAP_X);
        // Row 0 is at 583 - 107 = 476, and steps of 238 downwards bring row 4 to -476.
        const float y = height / 2 - ITEM_H / 2 - static_cast<float>(i / COLUMNS) * (ITEM_H + GAP_Y);
        Button* b = UiBuilder::AddButton(grid, "GameLevelItem", "ui/level_locked", {0.5f, 0.5f}, {x, y},
                                         {ITEM_W, ITEM_W});
        // The level buttons are rounded squares: the keyboard's ring follows their corners.
        b->focusCornerRadius = ITEM_W * 0.2f;
        Node* node = b->GetNode();
        auto* item = node->AddComponent<UILevelItem>(playerProgress);
        item->star = pictures.star;
        item->starActive = pictures.starActive;
        item->bgLockedNormal = pictures.lockedNormal;
        item->bgLockedTreasure = pictures.lockedTreasure;
        item->bgUnlocked = pictures.unlocked;
        item->bgUnlockedOnProgress = pictures.onProgress;
        // The item works on the button's own Image, so no second background node is needed.
        item->imgBackground = node->GetComponent<Image>();
        item->iconLocked = pictures.iconLocked;
        item->iconTreasure = pictures.iconTreasure;
        item->iconOnProgress = pictures.iconOnProgress;
        item->imgIcon = UiBuilder::AddImage(node, "Icon", "", {0.5f, 0}, {0, 44}, {50, 50});
        // The icon, badge and stars ignore the pointer, so that a press on them reaches the button
        // beneath.
        item->imgIcon->raycastTarget = false;
        item->imgIcon->preserveAspect = true;
        item->imgBadge = UiBuilder::AddImage(node, "Badge", "", {1, 1}, {-14, -18}, {84, 84});
        item->imgBadge->raycastTarget = false;
        item->imgBadge->preserveAspect = true;
        item->labelTitle = Title(node, "Title", "", 72, ORANGE_EDGE, {0.5f, 0.5f}, {0, 26}, {150, 100});
        Node* stars = UiBuilder::AddPanel(node, "Stars", {0.5f, 0}, {0, -4}, {180, 60});
        // Addresses of the item's three star fields, so that one loop can fill them from left to
        // right.
        Image** slots[] = {&item->star1, &item->star2, &item->star3};
        for (int s = 0; s < 3; ++s) {
            // The stars stand at x = -56, 0 and 56, the middle one 8 higher.
            Image* star =
                UiBuilder::AddImage(stars, "Star", "ui/star_empty", {0.5f, 0.5f},
                                    {static_cast<float>(s - 1) * 56, s == 1 ? 8.0f : 0.0f}, {58, 58});
            star->raycastTarget = false;
            *slots[s] = star;
        }
        item->panelStars = stars;
        page->arrayLevels.push_back(item);
        // The listener keeps the node and not a level, so the controller looks up whichever level
        // the item holds at the time of the click.
        b->AddListener([c, node] { c->OnGameLevelItemClicked(node); });
    }
    page->lbLoading =
        Text(pageNode, "Loading", "Loading levels...", 56, WHITE, {0.5f, 0.5f}, {0, 0}, {800, 100});
    page->lbLoading->outlineColor = BROWN_TEXT;
    page->lbLoading->outlineWidth = 4;
    page->lbLoading->GetNode()->SetActive(false);
    // A locked world's lock and what opens it sit under the preview of its first two rows.
    Image* lock = UiBuilder::AddImage(pageNode, "Lock", "ui/lock_badge", {0.5f, 0.5f}, {0, -40}, {200, 200});
    lock->raycastTarget = false;
    page->imgLock = lock;
    page->lbLockMessage = Title(pageNode, "Lock Message", "Finish the previous chapter to open this one", 56,
                                BROWN_TEXT, {0.5f, 0.5f}, {0, -250}, {860, 200});
    page->lbLockMessage->wrap = true;
    lock->GetNode()->SetActive(false);
    page->lbLockMessage->GetNode()->SetActive(false);
    return page;
}

}  // namespace

void ChapterLevelScene::Build(Node* root, PlayerProgress& playerProgress) {
    // Started straight into this scene (--scene), the start-up scene has not read the record and worlds.
    GameSelection::EnsureProgressLoaded(playerProgress);
    Node* camNode = root->CreateChild("Main Camera");
    auto* camera = camNode->AddComponent<Camera>();
    camera->isMain = true;
    camera->backgroundColor = Color(0.98f, 0.85f, 0.7f, 1);

    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");
    Image* background = CoverImage(canvas, "Background", "backgrounds/fruits");
    // With no resource manager, or none of its own theme backgrounds set, the fruits picture
    // stays.
    if (ResourceManager::instance && ResourceManager::instance->themeBackground) {
        background->texture = ResourceManager::instance->themeBackground;
    }

    // The page area catches drags anywhere on it, level buttons included.
    Node* view = UiBuilder::AddPanel(canvas, "ViewRect", {0.5f, 0.5f}, {0, -20}, {1080, VIEW_HEIGHT});
    // An Image with zero alpha shows nothing, but gives the pointer something to hit between the
    // buttons.
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    // The pages share one strip, so the mask hides the parts of it that lie outside the view.
    view->AddComponent<RectMask>();
    // Created before the pages, because BuildPage puts this pointer into every level button's
    // listener.
    auto* c = view->AddComponent<ChapterLevelController>(playerProgress);
    c->mainCanvas = canvas;
    c->viewRect = view->GetComponent<RectTransform>();
    Node* content = UiBuilder::AddPanel(view, "Content", {0.5f, 0.5f}, {0, 0}, {1080, PAGE_HEIGHT});
    c->m_Content = content->GetComponent<RectTransform>();
    LevelPictures pictures;
    // All three pages are created at offset 0 and overlap until they are moved apart.
    c->leftPage = BuildPage(playerProgress, content, "Page Left", c, pictures);
    c->centerPage = BuildPage(playerProgress, content, "Page Centre", c, pictures);
    c->rightPage = BuildPage(playerProgress, content, "Page Right", c, pictures);
    // The pages by drag, buttons and keys: one strip that snaps to a page.
    auto* pager = view->AddComponent<SnapPagerController>(playerProgress);
    pager->m_Content = c->m_Content;
    pager->m_ViewRect = c->viewRect;
    pager->leftPage = c->leftPage;
    pager->centerPage = c->centerPage;
    pager->rightPage = c->rightPage;
    // Has to be set before the controller's Start runs, which attaches the paging callbacks only
    // if there is a pager.
    c->pager = pager;

    Node* top = UiBuilder::AddPanel(canvas, "Top Bar", {0.5f, 1}, {0, -130}, {1080, 220});
    // Home, not an arrow: the arrows at the foot turn pages.
    RoundButton(top, "ButtonBack", "ui/round_purple", "ui/ic_home", {0, 0.5f}, {100, 0}, 136,
                [c] { c->OnButtonBackClicked(); });
    Node* ribbon = UiBuilder::AddPanel(top, "Ribbon", {0.5f, 0.5f}, {50, 0}, {800, 180});
    ribbon->AddComponent<Image>()->SetPicture("ui/ribbon");
    ribbon->GetComponent<Image>()->raycastTarget = false;
    c->lbChapterTitle = Title(ribbon, "Chapter Title", "", 56, RED_EDGE, {0.5f, 0.5f}, {0, 24}, {600, 90});

    Node* bottom = UiBuilder::AddPanel(canvas, "Bottom Bar", {0.5f, 0}, {0, 150}, {1080, 200});
    c->prevButton = RoundButton(bottom, "ButtonPrev", "ui/round_blue", "ui/ic_back", {0.5f, 0.5f}, {-300, 0},
                                150, [c] { c->OnButtonPrevClicked(); });
    c->nextButton = RoundButton(bottom, "ButtonNext", "ui/round_blue", "ui/ic_back", {0.5f, 0.5f}, {300, 0},
                                150, [c] { c->OnButtonNextClicked(); });
    // The icon is the same picture as on the previous button, turned to point the other way.
    c->nextButton->GetNode()->FindChild("Icon")->localRotation = 180;
    // Going through the controller's handlers keeps their checks on range, page movement and
    // leaving in force for this input too.
    auto* pagerInput = canvas->AddComponent<LevelPagerInput>();
    pagerInput->previous = [c] { c->OnButtonPrevClicked(); };
    pagerInput->next = [c] { c->OnButtonNextClicked(); };
    pagerInput->back = [c] { c->OnButtonBackClicked(); };

    // Developer aid (--dev): every level of the player's world won, the last one reached.
    if (DeveloperMode::on) {
        // Fits between the arrows: it reaches 150 to either side, and they begin at 300 - 75 =
        // 225.
        PillButton(bottom, "ButtonFinishedAll", "ui/btn_grey", "Finish all", PURPLE_EDGE, {0.5f, 0.5f},
                   {0, 0}, {300, 100}, [c] { c->OnButtonFinishedAllClicked(); });
    }

    // A tall window's height goes to the pages: the view, its strip, the pages and their grids
    // grow, and the rows of levels move apart.
    std::vector<Node*> boxes{view, content};
    // Holds one entry for each level button, 60 in all, not one for each row.
    std::vector<Node*> rows;
    for (FragmentPage* page : {c->leftPage, c->centerPage, c->rightPage}) {
        boxes.push_back(page->GetNode());
        if (!page->content) continue;
        boxes.push_back(page->content);
        // The grid's only children are the level buttons. The loading text, lock and message hang
        // on the page node instead, so they do not end up in this list.
        for (size_t i = 0; i < page->content->ChildCount(); ++i) rows.push_back(page->content->Child(i));
    }
    root->AddComponent<MenuFit>()->Stretch(boxes, rows, PAGE_HEIGHT);

    // The toasts of this scene ("Locked level...") draw above everything else.
    PopupController::Create(UiBuilder::AddCanvas(root, "Popup Canvas"));
}
