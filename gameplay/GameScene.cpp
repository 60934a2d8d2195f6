/*
 * Builds the game scene's node tree and registers the command-line options and script verbs that
 * drive it. Build settles which level is played, adds the controller, then hangs the camera,
 * board, heads-up display and dialogs on the root and gives the controller pointers to the pieces.
 * The options only store the requested level: a run check tries it after the command line is read,
 * and the first Build uses it up. The solver verbs share one lookup, which plans from the board in
 * play and turns the first pick into a screen point.
 */
#include "gameplay/GameScene.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardSolver.h"
#include "content/PlayerProgress.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "gameplay/BoosterTips.h"
#include "gameplay/CoinPill.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/GameController.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameTutorial.h"
#include "gameplay/LevelCompletedPopup.h"
#include "gameplay/LossReviewPopup.h"
#include "gameplay/ModelGameBoard.h"
#include "gameplay/MoreBoostersPopup.h"
#include "gameplay/PanelGiftChestController.h"
#include "gameplay/PanelLevelBonusController.h"
#include "gameplay/PausePopup.h"
#include "gameplay/RevivePopup.h"
#include "gameplay/ShopMiniController.h"
#include "gameplay/ShopPopups.h"
#include "gameplay/ViewGameBoard.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSelection.h"
#include "services/NativeAdDataSource.h"
#include "ui_kit/KeepObjectBuilder.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ThemesPopupController.h"

using namespace engine;
using namespace MenuUi;

GameScene::BoardFactory GameScene::boardFactory;

namespace {

// The level asked for on the command line; used by the first build of the scene only.
std::optional<int32_t> gRequestedWorld;
// Optionals, so an option that was not given differs from a world or level numbered 0.
std::optional<int32_t> gRequestedLevel;

// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "12a" leaves end short of the text's end and is refused. Empty text and values beyond 32 bits
// set ec. A minus sign passes here and is left to the level selection. The output is written only
// on success.
bool ParseId(const std::string& value, std::optional<int32_t>* out, std::string* error) {
    int32_t id = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    if (ec != std::errc() || end != value.data() + value.size()) {
        *error = "needs a whole number, not \"" + value + "\"";
        return false;
    }
    *out = id;
    return true;
}

// A level the command line asked for that cannot be played ends the run before it starts, checked
// once the command line is read: one line, exit code 2, as a bad option would.
bool CheckRequestedLevel(PlayerProgress& playerProgress, std::string* error) {
    // Asking for no level at all is fine; asking for half of one is the error below.
    if (!gRequestedWorld && !gRequestedLevel) return true;
    if (!gRequestedWorld || !gRequestedLevel) {
        *error = "--world and --level go together";
        return false;
    }
    // This selects the level as well as checking it. Since it runs after all options are read,
    // --dev counts even when it stands behind --level.
    return GameSelection::SelectLevel(playerProgress, *gRequestedWorld, *gRequestedLevel, error,
                                      GameController::developerMode);
}

// The first game scene of the run opens the level the command line asked for (checked at start),
// whatever was chosen in between; a level gone since then (its files removed) is told in the log,
// and the scene plays the furthest level instead.
void SelectRequestedLevel(PlayerProgress& playerProgress) {
    if (!gRequestedWorld || !gRequestedLevel) return;
    const int32_t world = *gRequestedWorld;
    const int32_t level = *gRequestedLevel;
    // Cleared before the attempt, so neither a failed selection nor a later build of the scene
    // asks for this level again.
    gRequestedWorld.reset();
    gRequestedLevel.reset();
    std::string error;
    if (GameSelection::SelectLevel(playerProgress, world, level, &error, GameController::developerMode))
        return;
    Log::Write("Oops... " + error);
    // Drops the choice, so that Build goes on to look for the furthest level.
    playerProgress.selectedGameLevelIndex = -1;
}

void BuildWorld(Node* root, GameController* c) {
    Node* camNode = root->CreateChild("Main Camera");
    c->camera = camNode->AddComponent<Camera>();
    c->camera->isMain = true;
    // Half the height, so the view is 25.6 world units tall.
    c->camera->orthographicSize = GameLayout::CAMERA_HALF_HEIGHT;
    c->camera->backgroundColor = Color(0.98f, 0.85f, 0.7f, 1);

    Node* bg = root->CreateChild("Background");
    c->background = bg->AddComponent<Sprite>();
    // A very low order keeps the picture behind the tiles.
    c->background->orderInLayer = -1000;

    if (GameScene::boardFactory) {
        Node* board = root->CreateChild("TileMap");
        // A factory, when one is set, gets the board's node and a child made for it; otherwise
        // ViewGameBoard is handed the root. The controller works with either through
        // tileMapDataSource.
        c->tileMapDataSource = GameScene::boardFactory(board, board->CreateChild("Bagged"));
    } else {
        c->tileMapDataSource = ViewGameBoard::Create(root);
    }
}

// Creation order matters here: later siblings draw over earlier ones and take taps before them. A
// new piece therefore belongs after the touch zone and before the booster tips.
void BuildHud(Node* canvas, GameController* c) {
    c->panelGamePlay = UiBuilder::AddStretched(canvas, "GamePlay");
    Node* play = c->panelGamePlay;

    // Taps on the board land here; the buttons drawn after it take theirs first.
    c->panelTouchZone = UiBuilder::AddStretched(play, "TouchZone", Fill{0, 620, 0, 300});
    // Fully transparent: the image is there to take the pointer, not to be seen.
    c->panelTouchZone->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    // These listeners, like the button handlers below, hold a bare pointer to the controller. It
    // sits on the root above these nodes, and they must not be used after it is gone.
    auto* touch = c->panelTouchZone->AddComponent<PointerListener>();
    touch->onDown = [c](const PointerEvent& e) { c->OnPointerDown(e); };
    // A mouse over the board lifts the free tile under it.
    touch->onHover = [c](const PointerEvent& e) {
        // Looked up when the event arrives; without the component a hover does nothing.
        if (auto* controls = c->GetNode()->GetComponent<DesktopControls>())
            controls->OnBoardHovered(e.position);
    };
    touch->onExit = [c](const PointerEvent&) {
        if (auto* controls = c->GetNode()->GetComponent<DesktopControls>()) controls->OnBoardLeft();
    };

    // The layout moves and scales the heads-up pieces for each window (PlaceHud); these are
    // their places on a phone.
    Node* top = UiBuilder::AddPanel(play, "Top Bar", GameLayout::TOP_BAR);
    c->topBar = top;
    // The offset repeats GameLayout::COIN_PILL_AT, so the two have to change together.
    c->labelTopCoin = CoinPill(top, "Coins", {0, 0.5f}, {210, 0}, PlayerCoins(c->playerProgress));
    c->labelChapter = Title(top, "Stage", "", 76, PURPLE_EDGE, {0.5f, 0.5f}, {40, 0}, {460, 130});
    c->buttonGiftChest =
        UiBuilder::AddButton(play, "ButtonGiftBox", "ui/chest_closed", {0.5f, 1}, GameLayout::STAR_CHEST_AT,
                             {GameLayout::STAR_CHEST_SIZE, GameLayout::STAR_CHEST_SIZE});
    c->buttonGiftChest->AddListener([c] { c->OnButtonGiftBoxClicked(); });
    c->particleChestFull =
        UiBuilder::AddPanel(c->buttonGiftChest->GetNode(), "ChestFull", {0.5f, 0.5f}, {0, 0}, {10, 10});
    UiBuilder::AddPanel(c->particleChestFull, "Sparkle", {0.5f, 0.5f}, {0, 0}, {10, 10})
        ->AddComponent<ParticleEmitter>(ParticlePresets::RewardSparkle());
    c->particleBg =
        UiBuilder::AddPanel(c->buttonGiftChest->GetNode(), "Glow", {0.5f, 0.5f}, {0, 0}, {10, 10});
    c->particleBg->AddComponent<ParticleEmitter>(ParticlePresets::RewardGlow());
    // First among the chest's children, so the glow draws under the sparkle and the progress tag.
    c->particleBg->SetAsFirstSibling();
    // How far the star chest is, on the chest itself.
    Image* chestTag =
        Pill(c->buttonGiftChest->GetNode(), "Progress", "ui/btn_orange", {0.5f, 0}, {0, 14}, {124, 46});
    // The tag lies over the chest button; a tap on it has to go through to the button.
    chestTag->raycastTarget = false;
    // 46 is the tag's height given just above, so a new height needs a new scale; now it is about
    // 0.36.
    chestTag->borderScale = 46.0f / 128.0f;
    c->labelChestProgress =
        Text(chestTag->GetNode(), "Stars", "", 28, WHITE, {0.5f, 0.5f}, {0, 2}, {112, 40});
    c->labelChestProgress->outlineColor = ORANGE_EDGE;
    c->labelChestProgress->outlineWidth = 3;
    c->buttonPause = RoundButton(top, "ButtonPause", "ui/round_green", "ui/ic_pause", {1, 0.5f}, {-100, 0},
                                 136, [c] { c->OnButtonPauseClicked(); });

    Image* frame = UiBuilder::AddImage(play, "Time Bar", "ui/bar_frame", {0.5f, 1}, GameLayout::TIME_BAR_AT,
                                       GameLayout::TIME_BAR);
    // Borders on the left and right only: the rounded ends keep their shape while the middle
    // stretches.
    frame->SetBorder(28, 0, 28, 0);
    frame->raycastTarget = false;
    c->progressBackground = frame->GetNode()->GetComponent<RectTransform>();
    Image* fill = UiBuilder::AddImage(frame->GetNode(), "Fill", "ui/bar_fill", {0, 0.5f}, {5, 0}, {56, 46});
    fill->SetBorder(28, 0, 28, 0);
    // About 0.82, which brings the fill's 28-unit ends down to 23 each. Together they take 46
    // units, so they fit in the starting width of 56.
    fill->borderScale = 46.0f / 56.0f;
    fill->raycastTarget = false;
    // With the pivot on the left edge, a change of width moves only the right end; the left one
    // stays 5 units inside the frame.
    fill->GetNode()->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    c->progress = fill->GetNode()->GetComponent<RectTransform>();
    // The one-, two- and three-star marks; the controller puts them at their shares of the bar.
    for (Image*& mark : c->starMarks) {
        // The loop variable is a reference to the controller's own slot, so this fills starMarks
        // itself. The marks lie on top of each other until the controller places them.
        mark =
            UiBuilder::AddImage(frame->GetNode(), "Star Mark", "ui/star_empty", {0, 0.5f}, {0, 2}, {64, 64});
        mark->raycastTarget = false;
    }

    c->panelBagged = UiBuilder::AddPanel(play, "Bagged Marker", {0.5f, 0}, {0, 470}, {10, 10});

    // Anchor and pivot are both at the bottom middle, so the rows inside measure their heights
    // from the canvas' lower edge.
    Node* bottom = UiBuilder::AddPanel(play, "Bottom", {0.5f, 0}, {0, 0}, {1080, 570}, {0.5f, 0});
    c->panelBottom = bottom;
    // One row for each booster: its look, the controller's fields that receive the count label and
    // the button, and the method a click calls.
    struct Booster {
        const char* name;
        const char* face;
        const char* icon;
        Label** badge;
        Button** button;
        void (GameController::*handler)();
    } boosters[] = {
        {"ButtonUndo", "ui/round_blue", "ui/ic_undo", &c->baggedUndo, &c->buttonUndo,
         &GameController::OnButtonUndoClicked},
        {"ButtonHint", "ui/round_yellow", "ui/ic_hint", &c->baggedHint, &c->buttonHint,
         &GameController::OnButtonHintClicked},
        {"ButtonShuffle", "ui/round_purple", "ui/ic_shuffle", &c->baggedShuffle, &c->buttonShuffle,
         &GameController::OnButtonShuffleClicked},
    };
    // Three buttons 300 apart stand at -300, 0 and 300, centred on the canvas. A fourth row in the
    // table would need another start to stay centred.
    float x = -GameLayout::BOOSTER_PITCH;
    for (const auto& b : boosters) {
        // Copied out of the table, which is gone once this function returns, while the click
        // handler lives on with the button.
        auto handler = b.handler;
        Button* button =
            RoundButton(bottom, b.name, b.face, b.icon, {0.5f, 0}, {x, GameLayout::BOOSTER_ROW_Y},
                        GameLayout::BOOSTER_SIZE, [c, handler] { (c->*handler)(); });
        Image* badge =
            UiBuilder::AddImage(button->GetNode(), "Badge", "ui/badge", {1, 1}, {-22, -24}, {72, 72});
        // The badge overlaps the button's corner and must not take its taps.
        badge->raycastTarget = false;
        *b.badge = Text(badge->GetNode(), "Count", "0", 40, WHITE, {0.5f, 0.5f}, {0, 2}, {64, 60});
        *b.button = button;
        x += GameLayout::BOOSTER_PITCH;
    }

    // Read while the scene is being built: turning the mode on later adds no buttons until the
    // next build.
    if (GameController::developerMode) {
        struct Aid {
            const char* name;
            const char* caption;
            void (GameController::*handler)();
        } aids[] = {
            {"ButtonSaveProgress", "Save", &GameController::OnButtonSaveProgressClicked},
            {"ButtonLoadOnProgress", "Load", &GameController::OnButtonLoadOnProgressClicked},
            {"ButtonHackFinishedGame", "Win", &GameController::OnButtonHackFinishedGameClicked},
        };
        // In a row under the boosters: a board as wide as the screen reaches the side edges, and
        // an aid over its outer column would take the taps meant for those tiles.
        float ax = -GameLayout::BOOSTER_PITCH;
        // The aids use the boosters' pitch, so each stands straight below one, 140 units lower.
        for (const auto& aid : aids) {
            auto handler = aid.handler;
            Button* button = PillButton(bottom, aid.name, "ui/btn_grey", aid.caption, PURPLE_EDGE, {0.5f, 0},
                                        {ax, GameLayout::AID_ROW_Y}, GameLayout::AID_BUTTON,
                                        [c, handler] { (c->*handler)(); });
            c->developerAids.push_back(button->GetNode());
            ax += GameLayout::BOOSTER_PITCH;
        }
    }
    // Last, so its bubble draws over the rest of the screen.
    c->boosterTips = BoosterTips::Build(play, c->buttonUndo, c->buttonHint, c->buttonShuffle);
}

void BuildThemes(Node* layer, GameController* c) {
    // The size here and the close button's corner offset and width repeat THEMES_CARD and
    // CLOSE_BUTTON in GameLayout; a change there does not reach this card.
    Node* card = PopupCard(layer, "PanelThemes", "THEMES", {940, 1400});
    c->panelThemes = card;
    c->themesPopupController = ThemesPopupController::Build(card, c->playerProgress);
    RoundButton(card, "ButtonThemeClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-20, -20}, 110,
                [c] { c->OnButtonThemeCloseClicked(); });
    // Starts hidden in two ways, scaled to nothing and inactive, so whoever opens the card has to
    // undo both.
    card->localScale = {0, 0};
    card->SetActive(false);
}

}  // namespace

// The steps depend on each other. Progress is loaded before any level is selected, and the level
// is settled before the controller and the views are created.
void GameScene::Build(Node* root, PlayerProgress& playerProgress) {
    KeepObjectBuilder::Create(playerProgress);
    GameSelection::EnsureProgressLoaded(playerProgress);
    SelectRequestedLevel(playerProgress);
    if (!playerProgress.GetCurrentGameLevel()) {
        // Opened on its own: the player's furthest level, as "play" in the menu would.
        std::string error;
        // A failure is only logged, and the scene is built all the same.
        if (!GameSelection::SelectFurthestLevel(playerProgress, &error)) Log::Write("Oops... " + error);
    }

    // Added before the views, because the builders below store their pieces in it and bind their
    // buttons to its methods.
    auto* c = root->AddComponent<GameController>(playerProgress);
    // On the same node as the controller, since the touch zone finds it through the controller's
    // node.
    root->AddComponent<DesktopControls>()->game = c;
    BuildWorld(root, c);
    Node* canvas = UiBuilder::AddCanvas(root, "Canvas");
    c->mainCanvas = canvas;
    BuildHud(canvas, c);
    // Comes after the heads-up display, so open dialogs draw over it.
    Node* layer = UiBuilder::AddStretched(canvas, "Popups");
    PopupController::Create(layer);
    c->pause = PausePopup::Build(layer);
    GameTutorial::Build(layer, c);
    // Pause is built before the tutorial, so the link between them has to wait until both builds
    // are done.
    c->pause->LeadsToTutorial(c->tutorialController);
    BuildThemes(layer, c);
    c->revive = RevivePopup::Build(layer);
    c->lossReview = LossReviewPopup::Build(layer, playerProgress);
    c->moreBoosters = MoreBoostersPopup::Build(layer, playerProgress);
    c->levelCompleted = LevelCompletedPopup::Build(layer, playerProgress);
    c->levelBonusController = PanelLevelBonusController::Build(layer, playerProgress);
    c->shopMiniController = ShopPopups::BuildShopMini(layer, playerProgress);
    c->giftChestController = ShopPopups::BuildGiftChest(layer, playerProgress);
    // The dialogs that deal in coins show them where the top bar does.
    Node* topCoins = c->labelTopCoin ? c->labelTopCoin->GetNode()->Parent() : nullptr;
    // The parent of the top bar's coin label is the pill these copies line up with. It is null if
    // there is no label.
    for (Node* copy :
         {c->moreBoosters->CoinPillNode(), c->shopMiniController->coinPill, c->giftChestController->coinPill})
        FollowCoinPill(copy, topCoins);
}

namespace {

// The screen point of the solver's next pick for the board in play; none once the board is
// empty, a reason when there is no game or no win left.
struct SolverTap {
    // Empty both after a failure and on a cleared board, so callers look at failure first.
    std::optional<Vector2> at;
    std::string failure;
    // Tiles still on the board: every pick that lands takes one away.
    int64_t tilesLeft = 0;
};

// Plans afresh on each call, because any tap since the last one may have changed the board or the
// tray. The verb's name is only used to begin the failure messages.
SolverTap NextSolverTap(const std::string& verb) {
    Node* root = engine::Scenes::CurrentRoot();
    GameController* c = root ? root->GetComponent<GameController>() : nullptr;
    if (!c || !c->gameOnprogress) return {std::nullopt, verb + ": the game scene is not active"};
    // A won level hands its board to the completion screen.
    if (!c->gameOnprogress->rtTileMap) return {};
    const RTTileMap& board = *c->gameOnprogress->rtTileMap;
    const auto tilesLeft = static_cast<int64_t>(board.FlatTileMap().size());
    // A cleared board is a normal end, not a failure, and leaves nothing to solve.
    if (tilesLeft == 0) return {};
    const BoardSolver::Result plan = BoardSolver::Solve(board);
    // The test for empty picks also guards the front() below. A lost board and a search that ended
    // without an answer get different messages, so a script's log tells them apart.
    if (plan.outcome != BoardSolver::Outcome::Won || plan.picks.empty())
        return {std::nullopt,
                verb + (plan.outcome == BoardSolver::Outcome::Lost ? ": this board cannot be won any more"
                                                                   : ": the solver gave up on this board")};
    const auto [layer, cell] = plan.picks.front();
    Vector2 at;
    // The solver speaks of layers and cells, a tap needs a screen point; a tile without one is
    // reported, not tapped at an unset position.
    if (!c->ScreenPointOfTile(layer, cell, &at))
        return {std::nullopt, verb + ": the planned tile is not on screen"};
    return {at, {}, tilesLeft};
}

}  // namespace

// Must run before the command line is read. The run check keeps a reference to playerProgress, so
// that object has to live until the check has been made.
void GameScene::RegisterRunOptions(PlayerProgress& playerProgress) {
    engine::CommandLine::AddRunCheck(
        [&playerProgress](std::string* error) { return CheckRequestedLevel(playerProgress, error); });
    // Only stores the number. Whether its partner is there and the level can be played is left to
    // the run check, so the two options may come in either order.
    engine::CommandLine::AddOption(
        {"--world", "W", "with --level: the game scene opens level L of world W",
         [](const std::string& v, std::string* e) { return ParseId(v, &gRequestedWorld, e); }});
    engine::CommandLine::AddOption(
        {"--level", "L", "with --world: the level the game scene opens",
         [](const std::string& v, std::string* e) { return ParseId(v, &gRequestedLevel, e); }});
    engine::CommandLine::AddOption(
        {"--dev", "", "developer aids in the game scene (save, load, instant win); locked levels open",
         [](const std::string&, std::string*) {
             // Set while options are read, then used by the level selection and by the heads-up
             // display, which adds the aids.
             GameController::developerMode = true;
             return true;
         }});
    // The same strict test as in ParseId: "3x", empty text and numbers beyond 32 bits all fail.
    // Passing it means the std::stoi calls in the verb's run cannot throw. The check keeps its own
    // copy, as it outlives this function.
    auto isNumber = [](const std::string& text) {
        int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size();
    };
    engine::ScriptVerbs::Register(
        {.name = "tap-tile",
         .usage = "tap-tile LAYER CELL",
         .minArgs = 2,
         .maxArgs = 2,
         .check = [isNumber](const std::vector<std::string>& args) -> std::string {
             for (const auto& a : args) {
                 if (!isNumber(a)) return "tap-tile needs whole numbers, not \"" + a + "\"";
             }
             return {};
         },
         .run =
             [](const std::vector<std::string>& args) {
                 Node* root = engine::Scenes::CurrentRoot();
                 GameController* c = root ? root->GetComponent<GameController>() : nullptr;
                 if (!c) return engine::ScriptOutcome::Fail("tap-tile: the game scene is not active");
                 Vector2 at;
                 if (!c->ScreenPointOfTile(std::stoi(args[0]), std::stoi(args[1]), &at))
                     return engine::ScriptOutcome::Fail("tap-tile: no tile at cell " + args[1] +
                                                        " of layer " + args[0] + " on the board");
                 return engine::ScriptOutcome::Tap(at);
             }});
    // Demos and tests that must win whatever the deal: the solver plans from the board as it
    // stands (tray included) and the first pick of its plan is tapped as tap-tile taps.
    engine::ScriptVerbs::Register(
        {.name = "tap-solver-pick", .usage = "tap-solver-pick", .run = [](const std::vector<std::string>&) {
             SolverTap tap = NextSolverTap("tap-solver-pick");
             if (!tap.failure.empty()) return engine::ScriptOutcome::Fail(tap.failure);
             // A cleared board fails this verb, since it promised a tap; play-to-win takes the
             // same case as its finish.
             if (!tap.at) return engine::ScriptOutcome::Fail("tap-solver-pick: no tile left on the board");
             return engine::ScriptOutcome::Tap(*tap.at);
         }});
    // The same pick, only told ("locate-solver-pick at X Y", or "locate-solver-pick none" once
    // the board is empty), for a test that taps it with the browser's own touches.
    engine::ScriptVerbs::Register({.name = "locate-solver-pick",
                                   .usage = "locate-solver-pick",
                                   .run = [](const std::vector<std::string>&) {
                                       SolverTap tap = NextSolverTap("locate-solver-pick");
                                       if (!tap.failure.empty())
                                           return engine::ScriptOutcome::Fail(tap.failure);
                                       if (tap.at) {
                                           engine::ScriptVerbs::LogLocation("locate-solver-pick", *tap.at);
                                       } else {
                                           // An empty board is a valid answer here, so the verb
                                           // still ends as done.
                                           engine::Log::Write("locate-solver-pick none");
                                       }
                                       return engine::ScriptOutcome::Done();
                                   }});
    engine::ScriptVerbs::Register(
        {.name = "play-to-win",
         .usage = "play-to-win [SECONDS]",
         .minArgs = 0,
         .maxArgs = 1,
         .check = [](const std::vector<std::string>& args) -> std::string {
             if (args.empty()) return {};
             char* end = nullptr;
             // An end still at the start means no number was read, and a character left at the end
             // means trailing text, as in "2s". The range is written as a negated "inside" test so
             // that "nan", which strtod accepts, is refused too.
             const double seconds = std::strtod(args[0].c_str(), &end);
             if (end == args[0].c_str() || *end != '\0' || !(seconds >= 0.1 && seconds <= 10))
                 return "play-to-win: SECONDS between taps is 0.1 to 10, not \"" + args[0] + "\"";
             return {};
         },
         .run =
             [](const std::vector<std::string>& args) {
                 // Each run makes one tap and asks to be run again, so every pick is planned from
                 // the board the last tap left behind.
                 SolverTap tap = NextSolverTap("play-to-win");
                 if (!tap.failure.empty()) return engine::ScriptOutcome::Fail(tap.failure);
                 // This ends the repetition: no tile is left, or the won level has already given
                 // its board away.
                 if (!tap.at) return engine::ScriptOutcome::Done();
                 // A quarter of a second unless told otherwise. The text has passed the check
                 // above, so it is read again without looking for errors.
                 const float seconds = args.empty() ? 0.25f : std::strtof(args[0].c_str(), nullptr);
                 // The tile count goes along with the tap; it falls by one when a pick lands, so
                 // an unchanged count on the next run shows that the tap took nothing.
                 return engine::ScriptOutcome::TapThenAgain(*tap.at, seconds, tap.tilesLeft);
             }});
}
