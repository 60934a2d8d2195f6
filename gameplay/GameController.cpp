// Loading a level, the layout, the tap path, the countdown and the pause dialog.
#include "gameplay/GameController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "board/CellUtil.h"
#include "board/MapDimension.h"
#include "board/RTTileMap.h"
#include "content/LocalArchive.h"
#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "content/SceneNames.h"
#include "core/AtomicFile.h"
#include "core/DataFile.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/BoosterTips.h"
#include "gameplay/Effects.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameLayout.h"
#include "gameplay/GameServices.h"
#include "gameplay/PausePopup.h"
#include "progress/DailyPlay.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSession.h"
#include "progress/LevelCompletion.h"
#include "progress/StarChestProgress.h"
#include "services/SoundManager.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/ThemesPopupController.h"

using namespace engine;

namespace {

// Seconds on the clock the countdown and the tap guard measure: the frame clock under
// simulation (tests, headless runs), else a monotonic wall clock, so time spent in the
// background still counts when the game comes back.
double PlayClock() {
    if (Time::IsSimulated()) return Time::time();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string GameController::StageTitle(const GameWorld& world, const GameLevel& level) {
    return "Stage " + world.title + " - " + level.title;
}

std::string GameController::MenuSceneName() {
    return Scenes::IsRegistered(SceneNames::MAINMENU) ? SceneNames::MAINMENU : std::string();
}

void GameController::Start() {
    // A run that starts in this scene has not loaded the theme's pictures yet.
    if (ResourceManager::instance && ResourceManager::instance->arrayTiles.empty())
        ResourceManager::instance->LoadThemeResources(playerProgress);
    SoundManager::PreloadLevelSounds();
    // A match is heard and felt as its three pop in the tray, whoever picked them (a finger, the
    // keyboard, the hint); the last three of a win leave that to the win's own sound.
    if (tileMapDataSource) {
        tileMapDataSource->SetOnMatchPop([this] {
            // A won board is let go at the win; a hint's winning three pop before the win is told.
            if (gameCompleted || !loaded_ || (session_ && session_->IsWon())) return;
            GameServices::PlayPieceMatch();
            GameServices::PlayVibration();
        });
    }
    StartRoutine(AsyncLoadNewGame());
}

void GameController::OnDestroy() {
    // A window closed or a quit in the middle of a level keeps the game as the pause
    // dialog's return to the menu would.
    if (!leaving_ && !gameCompleted) SaveGameInProgress();
    // A win closed before its files were all written finishes writing them now.
    while (!pendingWinWrites_.empty()) RunNextWinWrite();
}

void GameController::SaveGameInProgress() {
    if (session_ && loaded_) session_->SaveIfSound();
}

int32_t GameController::PictureCount() {
    return ResourceManager::instance ? static_cast<int32_t>(ResourceManager::instance->arrayTiles.size()) : 0;
}

void GameController::StartSession(bool keepBoard) {
    session_ = std::make_unique<GameSession>(playerProgress, *gameOnprogress, PictureCount(),
                                             playerProgress.FairDealsEnabled(), keepBoard);
    tileMapDataSource->LoadTileMap(session_->Play());
}

// ---- Loading ----

Routine GameController::AsyncLoadNewGame() {
    loaded_ = false;
    co_await WaitFrameDuration();
    if (!layoutAdjusted_) {
        layoutAdjusted_ = true;
        if (auto* bottom = panelBottom ? panelBottom->GetComponent<RectTransform>() : nullptr)
            bottom->sizeDelta.y -= 150;
    }
    gameCompleted = false;
    GameWorld* world = playerProgress.GetCurrentGameWorld();
    GameLevel* level = playerProgress.GetCurrentGameLevel();
    if (!world || !level) {
        Log::Write("Oops... NO LEVEL SELECTED FOR THE GAME SCENE");
        LeaveScene("RETURN MENU...");
        co_return;
    }
    // The pause dialog's title is set while the dialog is closed, so the frames before its first
    // opening rasterise it and the click that opens it does not.
    if (pause) pause->SetStageTitle(StageTitle(*world, *level));
    const int32_t worldID = world->worldID;
    const int32_t levelID = level->levelID;
    // The board on screen refers to the record being replaced.
    tileMapDataSource->Clean();
    session_.reset();
    shownBoard_.reset();
    // The daily deal keeps its game apart from the level's own.
    const std::optional<DailyDeal> daily = DailyPlay::Current(playerProgress);
    std::unique_ptr<GameOnProgress> record =
        daily ? DailyPlay::LoadRecord(*daily) : GameOnProgress::Load(worldID, levelID);
    if (!record) {
        record = GameOnProgress::PrepareFromResource(worldID, levelID);
        co_await WaitFrameDuration();
    }
    if (!record) {
        GameServices::ShowKeptToastDialog("Oops... This level cannot be opened", 2);
        LeaveScene("RETURN MENU...");
        co_return;
    }
    gameOnprogress = std::move(record);
    // A new level's marks are set without a pop.
    timeBarStars_ = -1;
    // A game in progress resumes only after a match; otherwise the session deals afresh.
    StartSession(false);
    ValidateTileMapPosition();
    SetupBaggedButtons();
    UpdateTimeProgressBar();
    co_await WaitSeconds(0.2);
    ScaleBackground();
    co_await WaitFrameDuration();
    if (playerProgress.ChestFull())
        ShowEffectChestFull();
    else
        DisableChestEffect();
    world = playerProgress.GetCurrentGameWorld();
    level = playerProgress.GetCurrentGameLevel();
    if (labelChapter && world && level) labelChapter->SetText(StageTitle(*world, *level));
    RefreshCoins();
    GameServices::CloseFullScreenPopup([this] { OnLoadGameFinished(); });
}

void GameController::OnLoadGameFinished() {
    loaded_ = true;
    countUpProgress = 0;
    if (OpenFirstTutorial()) return;
    suspendTouchOnMap = false;
    ResumeCountDown();
    if (boosterTips) boosterTips->OfferNext();
}

void GameController::ShuffleTiles(RTTileMap& board) {
    GameSession::DealPictures(board, PictureCount(), playerProgress.FairDealsEnabled());
}

void GameController::LeaveScene(const std::string& message) {
    leaving_ = true;
    StopCountDown();
    GameServices::ShowFullScreenPopup(message, [] {
        const std::string menu = MenuSceneName();
        if (!menu.empty()) {
            Scenes::Load(menu);
            return;
        }
        Log::Write("NO MAIN MENU IN THIS BUILD: THE GAME ENDS HERE");
        Scenes::Load(SceneNames::GAMEPLAY);
    });
}

// ---- Layout ----

void GameController::ValidateTileMapPosition() {
    RTTileMap* map = tileMapDataSource->Map();
    if (!map || !camera) return;
    lastScreenSize_ = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const RectF r = map->GetRect();
    // The camera keeps one size; the board and the tray share one scale instead, so a tile
    // flies into a slot of its own size, and the scale is what fits this window.
    camera->orthographicSize = GameLayout::CAMERA_HALF_HEIGHT;
    const float pixels = Canvas::ScaleFactor();
    const float worldPerPixel = 2 * GameLayout::CAMERA_HALF_HEIGHT / std::max(1.0f, lastScreenSize_.y);
    layout = PlayLayout::For({Canvas::CanvasSize(), worldPerPixel * pixels, {r.width, r.height}});
    PlaceHud();
    // The UI's places for this window, before the board reads them.
    UiSystem::Layout();

    const float scale = layout.tileScale;
    tileMapDataSource->SetLayerScale(scale);
    const Vector2 half = lastScreenSize_ * 0.5f;
    auto world = [&](Vector2 canvas) {
        return camera->ScreenToWorld({half.x + canvas.x * pixels, half.y - canvas.y * pixels});
    };
    // The box's middle is the cells' middle moved by the faces' overhang.
    const Vector2 cells{r.x + r.width * 0.5f,
                        r.y + r.height * 0.5f + (GameLayout::FACE_TOP - GameLayout::FACE_BOTTOM) * 0.5f};
    tileMapDataSource->Root()->SetWorldPosition(world(layout.boardBox.Center()) - cells * scale);
    if (Node* bagged = tileMapDataSource->Bagged()) {
        bagged->SetWorldPosition(world(layout.trayAt));
        bagged->localScale = {scale, scale};
    }
}

void GameController::PlaceHud() {
    const float hud = layout.hud;
    const float top = Canvas::CanvasSize().y * 0.5f;
    auto place = [hud](Node* node, Vector2 at) {
        if (!node) return;
        auto* rect = node->GetComponent<RectTransform>();
        if (!rect) return;
        // From the canvas' middle, whatever anchor the piece was built with.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = at;
        node->localScale = {hud, hud};
    };
    place(topBar, layout.topBarAt);
    if (progressBackground) place(progressBackground->GetNode(), layout.timeBarAt);
    if (buttonGiftChest) place(buttonGiftChest->GetNode(), layout.starChestAt);
    // The boosters and the aids hang off the bottom panel, which sits on the canvas' bottom edge.
    auto fromBottom = [top](Vector2 at) { return Vector2{at.x, at.y + top}; };
    Button* boosters[] = {buttonUndo, buttonHint, buttonShuffle};
    for (int i = 0; i < 3; ++i) {
        if (!boosters[i]) continue;
        auto* rect = boosters[i]->GetNode()->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->anchoredPosition = fromBottom(layout.boosters[i]);
        boosters[i]->GetNode()->localScale = {hud, hud};
    }
    for (size_t i = 0; i < developerAids.size() && i < 3; ++i) {
        auto* rect = developerAids[i]->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->anchoredPosition = fromBottom(layout.aids[i]);
        developerAids[i]->localScale = {hud, hud};
    }
    // Taps on the board: its box and a little more, nothing of the tray or the boosters.
    if (panelTouchZone) {
        auto* zone = panelTouchZone->GetComponent<RectTransform>();
        const Rect box = layout.boardBox;
        zone->anchorMin = zone->anchorMax = {0.5f, 0.5f};
        zone->pivot = {0.5f, 0.5f};
        zone->anchoredPosition = box.Center();
        const float margin = GameLayout::BOARD_TRAY_GAP / 2;
        zone->sizeDelta = {box.width + 2 * margin, box.height + 2 * margin};
    }
    if (panelBagged) place(panelBagged, layout.trayAt);
}

void GameController::Update() {
    // A window that changes shape gets the layout again.
    if (!loaded_) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (screen == lastScreenSize_) return;
    ValidateTileMapPosition();
    ScaleBackground();
}

void GameController::ScaleBackground() {
    if (!background || !camera) return;
    if (ResourceManager::instance && ResourceManager::instance->themeBackground)
        background->texture = ResourceManager::instance->themeBackground;
    if (!background->texture) return;
    const float q =
        static_cast<float>(background->texture->Height()) / static_cast<float>(background->texture->Width());
    const float h = 2 * camera->orthographicSize;
    const float s = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(1, Screen::Width()));
    const float w = h * camera->Aspect();
    background->size = q < s ? Vector2{h / q, h} : Vector2{w, q * w};
    background->GetNode()->SetWorldPosition(camera->GetNode()->WorldPosition());
}

// ---- The tap path ----

void GameController::OnPointerDown(const PointerEvent& event) {
    // Playing on is the player's answer to a tip.
    if (boosterTips) boosterTips->Dismiss();
    OnBoardPressed(event.position);
}

RTTilePtr GameController::TileAtScreenPoint(Vector2 screenPoint) const {
    RTTileMap* map = tileMapDataSource ? tileMapDataSource->Map() : nullptr;
    if (!loaded_ || !gameOnprogress || !camera || !map) return nullptr;
    const Vector2 world = camera->ScreenToWorld(screenPoint);
    const Vector2 local =
        (world - tileMapDataSource->Root()->WorldPosition()) / tileMapDataSource->LayerScale();
    const std::optional<int32_t> cell = CellUtil::CellAtPoint(Vector2F{local.x, local.y});
    return cell ? map->SearchUnlockedTileAt(*cell) : nullptr;
}

void GameController::OnBoardPressed(Vector2 screenPoint) {
    if (suspendTouchOnMap || !loaded_ || !session_ || !camera) return;
    RTTilePtr tile = TileAtScreenPoint(screenPoint);
    if (!tile) return;

    // The session decides what the pick did; a pick the tray refused changed nothing.
    const GameSession::Pick pick = session_->PickTile(tile);
    if (pick.outcome == GameSession::PickOutcome::Refused) return;
    GameServices::PlayPickPiece();
    tileMapDataSource->Show(pick.move, {});
    suspendTouchOnMap = true;
    if (pick.outcome == GameSession::PickOutcome::Lost) {
        ShowPopupRevive();
        AfterDelay(0.1f, [] { GameServices::PlayLevelFailed(); });
        return;
    }
    if (pick.outcome == GameSession::PickOutcome::Matched || pick.outcome == GameSession::PickOutcome::Won) {
        StopCountDown();
        UpdateTimeProgressBar();
        if (pick.outcome == GameSession::PickOutcome::Won) {
            OnGameCompleted();
            AfterDelay(0.1f, [] {
                GameServices::PlayLevelCompleted();
                GameServices::PlayVibration();
            });
        } else {
            // The match is heard when its three pop in the tray (Start).
            RestartCountDown();
        }
    }
    StartRoutine(AsyncDelayTouchEventOnTileMap(TAP_GUARD_SECONDS, {}));
}

bool GameController::ScreenPointOfTile(int32_t layerIndex, int32_t cellIndex, Vector2* screenPoint) const {
    RTTileMap* map = tileMapDataSource ? tileMapDataSource->Map() : nullptr;
    if (!map || !camera) return false;
    const RTLayer* layer = map->SearchLayerForIndex(layerIndex);
    RTTilePtr tile = layer ? layer->TileAtCell(cellIndex) : nullptr;
    if (!tile) return false;
    // The tile's cells that no tile of a higher layer draws over; a finger aims at their middle.
    std::vector<int32_t> visible;
    for (int32_t cell : tile->GetCellIndex()) {
        bool covered = false;
        for (const auto& other : map->arrayLayers) {
            if (other.layerIndex <= layerIndex) continue;
            for (const auto& above : other.arrayTiles) {
                const auto cells = above->GetCellIndex();
                covered = covered || std::find(cells.begin(), cells.end(), cell) != cells.end();
            }
        }
        if (!covered) visible.push_back(cell);
    }
    if (visible.empty()) visible.push_back(tile->cellIndex);
    auto centre = [](int32_t cell) {
        const Vector2F c = CellUtil::CellCentre(cell);
        return Vector2{c.x, c.y};
    };
    Vector2 sum{0, 0};
    for (int32_t cell : visible) sum += centre(cell);
    Vector2 local = sum * (1.0f / static_cast<float>(visible.size()));
    // Two visible cells on a diagonal average to a covered one: aim at the first instead.
    const std::optional<int32_t> aimed = CellUtil::CellAtPoint(Vector2F{local.x, local.y});
    if (!aimed || std::find(visible.begin(), visible.end(), *aimed) == visible.end())
        local = centre(visible.front());
    *screenPoint = camera->WorldToScreen(local * tileMapDataSource->LayerScale() +
                                         tileMapDataSource->Root()->WorldPosition());
    return true;
}

// ---- Countdown and time bar ----

void GameController::PauseTheGame() {
    StopCountDown();
    suspendTouchOnMap = true;
    // A dialog over the game takes a booster's tip away with it.
    if (boosterTips) boosterTips->Dismiss();
}

void GameController::ResumeTheGame() {
    suspendTouchOnMap = false;
    ResumeCountDown();
}

void GameController::ResumeCountDown() {
    StopCountDown();
    countDownHandler = StartRoutine(CountDown());
    playStamp_ = PlayClock();
}

void GameController::StopCountDown() {
    SettleEmptyCredit();
    countDownHandler.Stop();
    countDownHandler = RoutineHandle();
    if (playStamp_ >= 0 && gameOnprogress) gameOnprogress->AddPlayTime(PlayClock() - playStamp_);
    playStamp_ = -1;
}

void GameController::RestartCountDown() {
    countUpProgress = 0;
    ResumeCountDown();
}

// The seconds an empty bar sat still count as if the countdown had ticked through them: whole
// units fall on an empty bar and take nothing, the rest is kept towards the next one.
void GameController::SettleEmptyCredit() {
    if (creditEmptySince_ < 0) return;
    const double sat = std::max(0.0, PlayClock() - creditEmptySince_);
    creditEmptySince_ = -1;
    const double unit = TimeCredit::TOTAL_SECOND_EQUAL_ONE_UNIT;
    countUpProgress = static_cast<float>(std::fmod(static_cast<double>(countUpProgress) + sat, unit));
}

Routine GameController::CountDown() {
    double stamp = PlayClock();
    while (true) {
        if (gameOnprogress && gameOnprogress->timeProgress <= 0) {
            // An empty bar cannot fall: no timer at all until the credit rises (a match, a
            // hint), so an untouched level sleeps until the player does something.
            creditEmptySince_ = stamp;
            co_await creditRaised_;
            SettleEmptyCredit();
            stamp = PlayClock();
            continue;
        }
        // The bar only changes when a unit is due: sleep until then rather than wake every
        // frame, so a level left alone draws nothing in between.
        const double due = TimeCredit::TOTAL_SECOND_EQUAL_ONE_UNIT - countUpProgress - (PlayClock() - stamp);
        if (due > TIME_EPSILON) {
            co_await WaitSeconds(due);
        } else {
            co_await NextFrame();
        }
        const double now = PlayClock();
        const int32_t before = gameOnprogress ? gameOnprogress->timeProgress : 0;
        if (gameOnprogress && TimeCredit::Tick(countUpProgress, gameOnprogress->timeProgress, now - stamp) &&
            gameOnprogress->timeProgress != before)
            UpdateTimeProgressBar();
        stamp = now;
    }
}

void GameController::UpdateTimeProgressBar() {
    // Every change of the credit comes through here: a countdown waiting on an empty bar wakes.
    if (gameOnprogress && gameOnprogress->timeProgress > 0 && creditEmptySince_ >= 0) {
        creditRaised_.Fire();
        creditRaised_.Reset();
    }
    if (!progress || !progressBackground || !gameOnprogress) return;
    const float width = TimeCredit::FillWidth(progressBackground->Width(), gameOnprogress->timeProgress,
                                              gameOnprogress->tileMap.totalTile);
    RectTransform* fill = progress;
    const float from = fill->Width();
    Tween::KillAll(fill->GetNode());
    Tween::Float(fill->GetNode(), from, width, 0.1f, [fill](float w) { fill->SetWidth(w); });
    UpdateStarMarks();
}

void GameController::UpdateStarMarks() {
    if (!progressBackground || !gameOnprogress) return;
    // Where the fill starts in its frame, and the radius of its round end: a mark sits where that
    // end's middle is when the credit reaches the mark's share.
    constexpr float FILL_LEFT = 5;
    constexpr float FILL_CAP = 23;
    const float width = progressBackground->Width();
    const int32_t stars =
        LevelCompletion::StarsFor(gameOnprogress->timeProgress, gameOnprogress->tileMap.totalTile);
    for (int32_t i = 0; i < 3; ++i) {
        Image* mark = starMarks[i];
        if (!mark) continue;
        if (auto* rect = mark->GetNode()->GetComponent<RectTransform>())
            rect->anchoredPosition.x =
                FILL_LEFT + TimeCredit::FillWidthAt(width, LevelCompletion::STAR_SHARES[i]) - FILL_CAP;
        const bool lit = stars > i;
        const bool wasLit = timeBarStars_ > i;
        if (timeBarStars_ >= 0 && lit == wasLit) continue;
        mark->SetPicture(lit ? "ui/star_full" : "ui/star_empty");
        // A star won pops; one lost just dims.
        if (lit && timeBarStars_ >= 0) {
            Node* node = mark->GetNode();
            Tween::KillAll(node);
            node->localScale = {1.5f, 1.5f};
            const Vector2 rest{1, 1};
            Tween::Scale(node, rest, 0.25f, Ease::OutBack);
        }
    }
    timeBarStars_ = stars;
}

void GameController::UpdateChestProgress() {
    if (!labelChestProgress) return;
    const StarChestProgress chest =
        StarChestProgress::Of(playerProgress.Config(), playerProgress.chestRewardDataList.get());
    labelChestProgress->GetNode()->Parent()->SetActive(!chest.allOpened);
    labelChestProgress->SetText(chest.full ? "Full!"
                                           : std::to_string(chest.have) + "/" + std::to_string(chest.need));
}

Routine GameController::AsyncDelayTouchEventOnTileMap(float duration, std::function<void()> action) {
    ++tapGuards_;
    const double stamp = PlayClock();
    while (PlayClock() - stamp + TIME_EPSILON < duration) co_await NextFrame();
    --tapGuards_;
    suspendTouchOnMap = false;
    if (action) action();
    // A press of pause or the gift box during the guard is the player's: it happens now.
    if (tapGuards_ == 0 && queuedPress_) {
        auto press = std::move(queuedPress_);
        queuedPress_ = nullptr;
        if (IsPlaying()) press();
    }
}

bool GameController::QueueDuringTapGuard(std::function<void()> press) {
    if (tapGuards_ == 0 || !suspendTouchOnMap || !loaded_ || gameCompleted) return false;
    queuedPress_ = std::move(press);
    return true;
}

void GameController::AfterDelay(float seconds, std::function<void()> action) {
    Tween::Delay(GetNode(), seconds, std::move(action));
}

// ---- Blocking ----

void GameController::SetGameButtonsInteractable(bool interactable) {
    for (Button* b : {buttonPause, buttonGiftChest, buttonHint, buttonUndo, buttonShuffle}) {
        if (b) b->SetInteractable(interactable);
    }
    if (panelTouchZone) {
        if (auto* image = panelTouchZone->GetComponent<Image>()) image->raycastTarget = interactable;
    }
    if (panelBlockTouch) panelBlockTouch->raycastTarget = interactable;
}

void GameController::BlockAllUIRaycast() { SetGameButtonsInteractable(false); }

void GameController::ResetRaycastTarget() {
    GameServices::RefreshNativeAd();
    SetGameButtonsInteractable(true);
}

void GameController::ShowEffectChestFull() {
    UpdateChestProgress();
    if (particleBg) particleBg->SetActive(true);
    Effects::PlayAll(particleChestFull, true);
}

void GameController::DisableChestEffect() {
    UpdateChestProgress();
    if (particleBg) particleBg->SetActive(false);
    Effects::PlayAll(particleChestFull, false);
}

// ---- Pause dialog ----

void GameController::OnButtonPauseClicked() {
    if (QueueDuringTapGuard([this] { OnButtonPauseClicked(); })) return;
    if (suspendTouchOnMap || !loaded_ || !pause) return;
    GameServices::PlayButtonClicked();
    StartRoutine(AsyncPause());
}

// The pause dialog, and on to what the player chose once it has closed.
Routine GameController::AsyncPause() {
    PauseTheGame();
    GameWorld* world = playerProgress.GetCurrentGameWorld();
    GameLevel* level = playerProgress.GetCurrentGameLevel();
    pause->Open(world && level ? StageTitle(*world, *level) : pause->StageTitle());
    co_await pause->Closed();
    switch (pause->NextStep()) {
        case PausePopup::Next::Continue:
            ResumeTheGame();
            break;
        case PausePopup::Next::Restart:
            // A game with a match made is given up; before that nothing was played.
            if (gameOnprogress && gameOnprogress->currentMatches > 0)
                LevelCompletion::CountLoss(playerProgress, *gameOnprogress);
            RestartLevel();
            break;
        case PausePopup::Next::Themes:
            OpenTheme();
            break;
        case PausePopup::Next::Home:
            ReturnMenuScreen();
            break;
        case PausePopup::Next::HowToPlay:
            OpenTutorial();
            break;
    }
}

void GameController::OnButtonThemeCloseClicked() {
    GameServices::PlayButtonClicked();
    GameServices::ClosePopup(panelThemes, [this] { ResumeTheGame(); });
}

void GameController::ReturnMenuScreen() {
    leaving_ = true;
    StopCountDown();
    GameServices::ShowFullScreenPopup("RETURN MENU...", [this] {
        if (gameOnprogress && !gameOnprogress->IsLost()) gameOnprogress->Save();
        const std::string menu = MenuSceneName();
        if (!menu.empty()) {
            Scenes::Load(menu);
            return;
        }
        // No menu in this build: the level opens again from the game just saved.
        Scenes::Load(SceneNames::GAMEPLAY);
    });
}

// ---- Restart ----

void GameController::RestartLevel() {
    GameServices::ShowFullScreenPopup("RELOAD GAME...", [this] {
        ResetRaycastTarget();
        StartRoutine(AsyncRestartGame());
    });
}

Routine GameController::AsyncRestartGame() {
    loaded_ = false;
    StopCountDown();
    co_await WaitFrameDuration();
    tileMapDataSource->Clean();
    shownBoard_.reset();
    // Written before the new deal: a restart is never undone by a crash a moment later.
    if (session_) {
        session_->Restart(PictureCount(), playerProgress.FairDealsEnabled());
    } else {
        gameOnprogress->ResetToPrepared();
        gameOnprogress->Save();
        session_ = std::make_unique<GameSession>(playerProgress, *gameOnprogress, PictureCount(),
                                                 playerProgress.FairDealsEnabled());
    }
    co_await WaitFrameDuration();
    tileMapDataSource->LoadTileMap(session_->Play());
    ValidateTileMapPosition();
    UpdateTimeProgressBar();
    co_await WaitSeconds(0.2);
    GameServices::CloseFullScreenPopup([this] { OnLoadGameFinished(); });
}

// ---- Themes ----

void GameController::OpenTheme() {
    if (themesPopupController && playerProgress.gameThemeDataList)
        themesPopupController->PrepareData(&playerProgress.gameThemeDataList->gameThemes,
                                           [this] { OnThemeChanged(); });
    AfterDelay(0.1f, [this] { GameServices::ShowPopup(panelThemes, {}, {}); });
}

void GameController::OnThemeChanged() {
    GameServices::ShowFullScreenPopup("LOADING...", [this] { StartRoutine(AsyncChangeTheme()); });
}

Routine GameController::AsyncChangeTheme() {
    if (ResourceManager::instance) ResourceManager::instance->LoadThemeResources(playerProgress);
    co_await WaitFrameDuration();
    ScaleBackground();
    co_await WaitFrameDuration();
    tileMapDataSource->ApplyNewTileSet();
    co_await WaitFrameDuration();
    GameServices::CloseFullScreenPopup({});
}

// ---- Developer aids ----

void GameController::OnButtonSaveProgressClicked() {
    RTTileMap* map = tileMapDataSource->Map();
    if (!map) return;
    const std::string path = LocalArchive::PathOf("ONPROGRESS.json");
    std::string problem;
    if (AtomicFile::Write(path, map->ToJsonText(), &problem)) {
        Log::Detail("SAVE SUCCESS");
    } else {
        Log::Write("Oops... " + problem);
    }
}

void GameController::OnButtonLoadOnProgressClicked() {
    const std::string path = LocalArchive::PathOf("ONPROGRESS.json");
    // Never blocks on a pipe planted under the name, never reads a huge file whole.
    DataFile::Result file = DataFile::Read(path, 16u * 1024u * 1024u);
    if (!file.ok()) {
        Log::Write(file.status == DataFile::Status::Missing ? "Oops... File Not Exist!!!1"
                                                            : "Oops... " + path + ": " + file.reason);
        return;
    }
    std::string error;
    std::optional<RTTileMap> board = RTTileMap::FromJsonText(file.bytes, &error);
    if (!board) {
        Log::Write("Oops... " + path + ": " + error);
        return;
    }
    // The aid shows the stored board in place of the game's; the counters stay as they are.
    tileMapDataSource->Clean();
    session_.reset();
    gameOnprogress->rtTileMap = std::make_unique<RTTileMap>(std::move(*board));
    StartSession(true);
    ValidateTileMapPosition();
}
