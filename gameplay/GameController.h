#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/RTTileData.h"
#include "board/RTTileMap.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/Signal.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LossReview.h"
#include "gameplay/PlayLayout.h"
#include "progress/BoosterStock.h"
#include "progress/DeveloperMode.h"
#include "progress/GameOnProgress.h"
#include "progress/GameSession.h"
#include "progress/LevelCompletion.h"
#include "progress/TimeCredit.h"
#include "services/AdController.h"

class PlayerProgress;

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class Image;
class Label;
class Node;
class ParticleEmitter;
class RectTransform;
class Sprite;
struct PointerEvent;
}  // namespace engine

struct GameLevel;
struct GameWorld;
class BoosterTips;
class PanelGiftChestController;
class LevelCompletedPopup;
class LossReviewPopup;
class MoreBoostersPopup;
class PausePopup;
class RevivePopup;
class PanelLevelBonusController;
class ShopMiniController;
struct PurchaseItem;
class ThemesPopupController;
class TutorialController;

// The one controller of the game scene: loads the selected level (a fresh deal or the saved
// game), lays the board out for the window, turns taps into picks, keeps the countdown and
// the time bar, decides the win and the loss, and hosts every dialog of the scene. It plays
// any number of levels in a row: the next level reloads in place.
class GameController : public AdController {
  public:
    explicit GameController(PlayerProgress& playerProgress) : playerProgress(playerProgress) {}

    // The run's playerProgress, which outlives every scene.
    PlayerProgress& playerProgress;

    static constexpr int32_t TOTAL_SECOND_EQUAL_ONE_UNIT = TimeCredit::TOTAL_SECOND_EQUAL_ONE_UNIT;
    static constexpr int32_t REWARD_UNDO = BoosterStock::REWARD_UNDO;
    static constexpr int32_t REWARD_SHUFFLE = BoosterStock::REWARD_SHUFFLE;
    static constexpr int32_t REWARD_HINT = BoosterStock::REWARD_HINT;
    static constexpr int32_t BONUS_KIND_UNDO = BoosterStock::BONUS_KIND_UNDO;
    static constexpr int32_t BONUS_KIND_HINT = BoosterStock::BONUS_KIND_HINT;
    static constexpr int32_t BONUS_KIND_SHUFFLE = BoosterStock::BONUS_KIND_SHUFFLE;
    // Taps are ignored this long after a pick, so a double tap never picks twice.
    static constexpr float TAP_GUARD_SECONDS = 0.1f;
    // A hint's picks follow each other this far apart; the taps come back this long after the last.
    static constexpr float HINT_PICK_GAP_SECONDS = 0.15f;
    static constexpr float HINT_TAIL_SECONDS = 0.1f;

    // Run-time state.
    std::unique_ptr<GameOnProgress> gameOnprogress;
    bool suspendTouchOnMap = false;
    float countUpProgress = 0;
    engine::RoutineHandle countDownHandler;
    bool gameCompleted = false;

    // Scene references.
    std::unique_ptr<GameBoard> tileMapDataSource;
    engine::Camera* camera = nullptr;
    engine::Node* panelTouchZone = nullptr;
    engine::Node* panelBagged = nullptr;
    engine::Node* panelBottom = nullptr;
    engine::Node* topBar = nullptr;
    std::vector<engine::Node*> developerAids;
    // Where this window has the board, the tray and the pieces around them.
    PlayLayout layout;
    engine::Image* panelBlockTouch = nullptr;
    engine::Node* panelGamePlay = nullptr;
    engine::Sprite* background = nullptr;
    engine::Label* labelChapter = nullptr;
    engine::Label* labelTopCoin = nullptr;
    engine::RectTransform* progressBackground = nullptr;
    engine::RectTransform* progress = nullptr;
    engine::Label* baggedHint = nullptr;
    engine::Label* baggedUndo = nullptr;
    engine::Label* baggedShuffle = nullptr;
    engine::Button* buttonPause = nullptr;
    engine::Button* buttonHint = nullptr;
    engine::Button* buttonUndo = nullptr;
    engine::Button* buttonShuffle = nullptr;
    engine::Button* buttonGiftChest = nullptr;
    // What each booster does, told the first time it is there to be used.
    BoosterTips* boosterTips = nullptr;
    engine::Node* particleChestFull = nullptr;
    engine::Node* particleBg = nullptr;
    // The one-, two- and three-star marks on the time bar, lit up to the stars it stands at.
    engine::Image* starMarks[3] = {};
    // The star chest's progress on the chest ("2/15", "Full!").
    engine::Label* labelChestProgress = nullptr;
    // The stars the time bar stands at: what a win at this moment would give.
    int32_t TimeBarStars() const { return timeBarStars_; }

    engine::Node* panelThemes = nullptr;
    ThemesPopupController* themesPopupController = nullptr;

    ShopMiniController* shopMiniController = nullptr;
    PanelGiftChestController* giftChestController = nullptr;
    PanelLevelBonusController* levelBonusController = nullptr;

    // Developer aids, built only with --dev.
    static inline bool& developerMode = DeveloperMode::on;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Loading, layout, the tap path and the countdown ----
    engine::Routine AsyncLoadNewGame();
    void OnLoadGameFinished();
    void OnPointerDown(const engine::PointerEvent& event);
    // The tap path for a point in screen pixels (what OnPointerDown does with its event).
    void OnBoardPressed(engine::Vector2 screenPoint);
    // The free tile a tap at that point would pick, or null (nothing loaded, off the grid).
    RTTilePtr TileAtScreenPoint(engine::Vector2 screenPoint) const;
    bool IsLoaded() const { return loaded_; }
    void PauseTheGame();
    // How to play, with the keys, over the paused game (F1 or ?).
    void OpenHelp();
    void ResumeTheGame();
    void ResumeCountDown();
    void StopCountDown();
    void RestartCountDown();
    void UpdateTimeProgressBar();
    engine::Routine AsyncDelayTouchEventOnTileMap(float duration, std::function<void()> action);
    void BlockAllUIRaycast();
    void ResetRaycastTarget();
    void ShuffleTiles(RTTileMap& board);
    void ValidateTileMapPosition();
    void ScaleBackground();
    void ShowEffectChestFull();
    void DisableChestEffect();
    void RestartLevel();
    // Saves the game in progress with its board, as leaving through the pause dialog does:
    // also what a closed window or a quit in the middle of a level gets.
    void SaveGameInProgress();

    // ---- The game screen's dialogs ----
    PausePopup* pause = nullptr;
    RevivePopup* revive = nullptr;
    MoreBoostersPopup* moreBoosters = nullptr;
    LevelCompletedPopup* levelCompleted = nullptr;
    // "Where did it go wrong?", from the revive offer (GameLossReview.cpp).
    LossReviewPopup* lossReview = nullptr;
    // The review under way or shown; null otherwise.
    LossReview* Review() const { return review_.get(); }

    // ---- Buttons of the game screen ----
    void OnButtonPauseClicked();
    void OnButtonThemeCloseClicked();
    void OpenTheme();

    // ---- The tutorial (GameTutorial.cpp) ----
    engine::Node* panelTutorial = nullptr;
    TutorialController* tutorialController = nullptr;
    void OnButtonTutorialCloseClicked();
    void OpenTutorial();
    // On the very first level of the first world, once per player: the tutorial instead of
    // the countdown, which starts when the popup closes. False when it is not due.
    bool OpenFirstTutorial();
    void OnThemeChanged();
    void ReturnMenuScreen();

    // ---- Boosters and revive ----
    void SetupBaggedButtons();
    void OnButtonUndoClicked();
    void OnButtonHintClicked();
    void OnButtonShuffleClicked();
    void ShowPopupMoreBonus(int32_t bonusKind);
    // The boosters' badges and the top bar's coins as the record has them.
    void ShowStock();
    // The top bar's coins now rather than at the next frame (its counter follows the record).
    void RefreshCoins();
    void ShowPopupRevive();
    void OnCompletedHintDelay();

    // ---- Winning ----
    void OnGameCompleted();
    void OpenNextLevel();
    void OnShowPopupNextLevelCompleted();
    void ShowPanelLevelBonus();
    // The stars and coins of the level just won, as the level-completed popup shows them.
    int32_t WonStars() const { return wonStars_; }
    int32_t WonCoins() const { return wonCoins_; }
    void OnButtonHackFinishedGameClicked();

    // ---- Coin shop and star chest ----
    void OpenShopMini();
    void OnBuyItemFinished(const PurchaseItem& item, bool success);
    void OnButtonGiftBoxClicked();
    void OnRewardGiftBox();

    // ---- Developer aids ----
    void OnButtonSaveProgressClicked();
    void OnButtonLoadOnProgressClicked();

    // Where a finger lands to pick that tile: the centre of its visible part, in screen
    // pixels. False when no such tile is on the board.
    bool ScreenPointOfTile(int32_t layerIndex, int32_t cellIndex, engine::Vector2* screenPoint) const;

    // The rules of the level in play; null while none is loaded.
    GameSession* Session() const { return session_.get(); }

    // True once a level is on the board and the overlay is gone (tests and scripts wait for it).
    bool IsPlaying() const { return loaded_ && !suspendTouchOnMap && !gameCompleted; }
    // The scene a finished level or the pause dialog returns to.
    static std::string MenuSceneName();
    // "Stage Orchard - 2": the top bar's, the pause dialog's and the revive offer's title, so the
    // three never write a level two ways.
    static std::string StageTitle(const GameWorld& world, const GameLevel& level);

  private:
    engine::Routine CountDown();
    engine::Routine AsyncStoreWinThenShow(bool bonusPanel);
    // The level-completed popup until the player goes on, by way of the star chest as often
    // as it is full.
    engine::Routine AsyncLevelCompleted();
    void GoHome();
    int32_t wonStars_ = -1;
    int32_t wonCoins_ = -1;
    void RunNextWinWrite();
    // The files of a win still to write, oldest first.
    LevelCompletion::Writes pendingWinWrites_;
    engine::Routine AsyncRestartGame();
    engine::Routine AsyncChangeTheme();
    engine::Routine AsyncShufleTiles();
    // The shuffle's work behind the overlay: a moment, then its steps one a frame.
    engine::Routine AsyncShuffleBoard();
    engine::Routine AsyncPause();
    engine::Routine AsyncOutOfSpace();
    // The post-mortem walked during the review's opening, its position shown with the picks
    // marked, then a try from there, a restart or back to the revive offer.
    engine::Routine AsyncLossReview();
    void EndLossReview();
    std::unique_ptr<LossReview> review_;
    engine::Routine AsyncMoreBoosters(int32_t bonusKind);
    engine::Routine AsyncShopMini();
    // The star chest until it closes; from the game screen the level resumes after it.
    engine::Routine AsyncGiftBox();
    engine::Routine AsyncGiftBoxThenResume();
    void AfterDelay(float seconds, std::function<void()> action);
    // Pause and the gift box pressed while a tap's guard holds the board wait for its end
    // (the last press counts), instead of being lost; true when the press was kept.
    bool QueueDuringTapGuard(std::function<void()> press);
    int tapGuards_ = 0;
    std::function<void()> queuedPress_;
    // The level's rules on the record in play; the board shows its moves.
    std::unique_ptr<GameSession> session_;
    // A session over the record's board (dealt afresh unless it is in play, or kept as it
    // stands), shown on the board.
    void StartSession(bool keepBoard);
    static int32_t PictureCount();
    engine::Routine AsyncPlayHint(std::vector<RTTilePtr> tiles);
    void SetBadge(int32_t bonusKind);
    void SetGameButtonsInteractable(bool interactable);
    void LeaveScene(const std::string& message);

    // The board the views still show after a win cleared the record, until the next load
    // takes the views down.
    std::unique_ptr<RTTileMap> shownBoard_;
    bool layoutAdjusted_ = false;
    engine::Vector2 lastScreenSize_{0, 0};
    // Puts the heads-up pieces where the layout has them.
    void PlaceHud();
    bool loaded_ = false;
    bool leaving_ = false;
    int chestClickId_ = 0;
    // While the bar is empty the countdown has nothing to take and waits on this, with no
    // timer, from the play-clock moment in creditEmptySince_ (negative when it is not waiting).
    engine::Signal creditRaised_;
    double creditEmptySince_ = -1;
    void SettleEmptyCredit();
    int32_t timeBarStars_ = -1;
    void UpdateStarMarks();
    void UpdateChestProgress();
    // When the countdown last started, on the play clock; below 0 while it is stopped. The
    // time it runs is the game's play time.
    double playStamp_ = -1;
};
