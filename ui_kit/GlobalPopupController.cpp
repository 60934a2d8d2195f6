/*
 * Builds one popup canvas and runs its loading screen, its scene-change overlay and its toasts.
 * The static calls forward to keepInstance, where each show or close starts a routine that first
 * waits on WaitFrameDuration and then starts tweens; the caller's next step runs when those
 * complete. Showing and closing the overlay share the same two panels, so each first kills the
 * tweens the other may have left on them. Toasts skip the routines and go straight to the toast
 * stack, as do save failures and progress notices, whose listeners are taken back in OnDestroy.
 */
#include "ui_kit/GlobalPopupController.h"

#include "content/Constant.h"
#include "content/PlayerProgress.h"
#include "content/ResourceManager.h"
#include "engine/Motion.h"
#include "engine/Routine.h"
#include "engine/SaveFailures.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "ui_kit/MenuUi.h"
#include "ui_kit/ToastDialog.h"

using namespace engine;

namespace {
constexpr const char* TITLE_FONT = "fonts/CherryBomb-Regular";
constexpr const char* TEXT_FONT = "fonts/Quicksand-Bold";
constexpr const char* DEFAULT_BACKGROUND = "backgrounds/fruits";
const Color TITLE_EDGE{0.33f, 0.2f, 0.5f, 1};

// A null node or one without a RectTransform counts as 0, so the position sums below need no
// checks of their own.
float HeightOf(Node* node) {
    auto* rect = node ? node->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->Height() : 0;
}
}  // namespace

GlobalPopupController* GlobalPopupController::Create(Node* parent, bool withLoadingScreen,
                                                     PlayerProgress* playerProgress) {
    // Tested before the parent, so with a layer already up even a null parent gets that layer
    // back. The other arguments are then ignored, playerProgress included.
    if (keepInstance) return keepInstance;
    if (!parent) return nullptr;
    Node* canvas = UiBuilder::AddCanvas(parent, "GlobalPopupCanvas");
    auto* c = canvas->AddComponent<GlobalPopupController>();
    if (withLoadingScreen) c->BuildLoadingScreen(canvas);

    c->panelBlockTouch = UiBuilder::AddStretched(canvas, "BlockTouch");
    // A clear flat image catches every touch; it needs no picture behind it.
    auto* block = c->panelBlockTouch->AddComponent<Image>();
    block->color = Color(0, 0, 0, 0);
    c->panelBlockTouch->SetActive(false);

    c->panelContent = UiBuilder::AddStretched(canvas, "Content");
    // Anchored to the top edge of the content by the middle of its own bottom edge: y 200 puts the
    // card above the screen, and a negative y brings it down into view.
    c->panelMessage = UiBuilder::AddPanel(c->panelContent, "Message", {0.5f, 1}, {0, MESSAGE_REST_Y},
                                          {760, 260}, {0.5f, 0});
    auto* card = c->panelMessage->AddComponent<Image>();
    card->SetPicture("ui/panel");
    card->SetBorder(60, 60, 60, 60);
    c->lbMessage = UiBuilder::AddLabel(c->panelMessage, "Text", "", TITLE_FONT, 80, Color(1, 1, 1, 1),
                                       {0.5f, 0.5f}, {0, 0}, {660, 160});
    c->lbMessage->outlineColor = TITLE_EDGE;
    c->lbMessage->outlineWidth = 7;
    c->lbMessage->shrinkToFit = true;
    c->panelMessage->SetActive(false);

    c->panelToasts_ = UiBuilder::AddStretched(canvas, "Toasts");
    c->toastDialog = ToastDialog::DefaultTemplate();
    // Set here too, so Create does not depend on when Awake runs.
    keepInstance = c;
    // Must be set before ListenForSaveFailures, which reads it to decide whether to listen for
    // notices.
    c->progress_ = playerProgress;
    c->ListenForSaveFailures();
    return c;
}

void GlobalPopupController::BuildLoadingScreen(Node* canvas) {
    panelLoading = UiBuilder::AddStretched(canvas, "Loading");
    // AsyncCloseLoadingPanel fades this group, and takes a missing one to mean that there is no
    // loading screen to close.
    panelLoading->AddComponent<CanvasGroup>();
    auto* background = panelLoading->AddComponent<Image>();
    background->SetPicture(DEFAULT_BACKGROUND);
    Label* title = UiBuilder::AddLabel(panelLoading, "Title", "Tessera", TITLE_FONT, 170, Color(1, 1, 1, 1),
                                       {0.5f, 0.62f}, {0, 0}, {980, 260});
    title->outlineColor = TITLE_EDGE;
    title->outlineWidth = 15;
    title->shrinkToFit = true;
    Label* loading = UiBuilder::AddLabel(panelLoading, "Text", "Loading...", TEXT_FONT, 54, Color(1, 1, 1, 1),
                                         {0.5f, 0.3f}, {0, 0}, {800, 90});
    loading->outlineColor = Color(0.55f, 0.3f, 0.2f, 1);
    loading->outlineWidth = 4;
}

void GlobalPopupController::Awake() {
    if (keepInstance && keepInstance != this) {
        GetNode()->Destroy();
        return;
    }
    keepInstance = this;
}

void GlobalPopupController::OnDestroy() {
    // A duplicate destroyed by Awake stops here, so it does not clear the pointer and listeners of
    // the layer that stays.
    if (keepInstance != this) return;
    keepInstance = nullptr;
    // Both listeners capture this, so they must be gone before the object is.
    SaveFailures::SetListener({});
    if (progress_) progress_->SetNoticeListener({});
}

void GlobalPopupController::ListenForSaveFailures() {
    // Toasts live on this layer, so the news outlives the scene whose save failed.
    SaveFailures::SetListener(
        [this] { InstanceShowToastDialog(Constant::ERROR_SAVE_FAILED, SAVE_TOAST_SECONDS); });
    if (progress_)
        progress_->SetNoticeListener(
            [this](const std::string& message) { InstanceShowToastDialog(message, SAVE_TOAST_SECONDS); });
}

// Without the run's overlay (a test, a scene built on its own) the step after it still runs, at once.
void GlobalPopupController::ShowFullScreenPopup(const std::string& message, Action popupCompletedShow) {
    if (keepInstance) {
        keepInstance->InstanceShowFullScreenPopup(message, std::move(popupCompletedShow));
    } else if (popupCompletedShow) {
        popupCompletedShow();
    }
}

void GlobalPopupController::CloseFullScreenPopup(Action popupCompletedClose) {
    if (keepInstance) {
        keepInstance->InstanceAsyncCloseFullScreenPopup(std::move(popupCompletedClose));
    } else if (popupCompletedClose) {
        popupCompletedClose();
    }
}

void GlobalPopupController::CloseLoadingScreen(Action popupCompletedClose) {
    if (keepInstance) {
        keepInstance->InstanceAsyncCloseLoadingScreen(std::move(popupCompletedClose));
    } else if (popupCompletedClose) {
        popupCompletedClose();
    }
}

void GlobalPopupController::ShowToastDialog(const std::string& message, float delay) {
    if (keepInstance) keepInstance->InstanceShowToastDialog(message, delay);
}

void GlobalPopupController::InstanceShowFullScreenPopup(const std::string& message,
                                                        Action popupCompletedShow) {
    // Set before the routine starts, so IsFullScreenPopupUp is already true during the routine's
    // first wait.
    overlayUp_ = true;
    StartRoutine(AsyncShowFullScreenPopup(message, std::move(popupCompletedShow)));
}

void GlobalPopupController::InstanceAsyncCloseFullScreenPopup(Action popupCompletedClose) {
    // Cleared at the request, so IsFullScreenPopupUp is false while the overlay is still fading
    // out.
    overlayUp_ = false;
    StartRoutine(AsyncCloseFullScreenPopup(std::move(popupCompletedClose)));
}

void GlobalPopupController::InstanceAsyncCloseLoadingScreen(Action popupCompletedClose) {
    StartRoutine(AsyncCloseLoadingPanel(std::move(popupCompletedClose)));
}

void GlobalPopupController::InstanceShowToastDialog(const std::string& message, float delay) {
    toasts_.Show(toastDialog, panelToasts_, message, delay);
}

// The message is taken by value because the routine goes on after its caller has returned; a
// reference could dangle after the first co_await.
Routine GlobalPopupController::AsyncShowFullScreenPopup(std::string message, Action popupCompletedShow) {
    co_await WaitFrameDuration();
    if (!panelBlockTouch || !panelMessage) co_return;
    // Active before the fade begins, so touches are caught while the picture is still clear.
    panelBlockTouch->SetActive(true);
    if (auto* block = panelBlockTouch->GetComponent<Image>()) {
        // The theme's own background, so a scene change looks like the game, not a blank screen.
        if (ResourceManager::instance && ResourceManager::instance->themeBackground) {
            block->texture = ResourceManager::instance->themeBackground;
        }
        // The fade of a close still under way would otherwise end by switching off the block that
        // is now needed.
        Tween::KillAll(panelBlockTouch);
        // White leaves the texture's own colours as they are; only the alpha moves, from 0 to 1.
        block->color = Color(1, 1, 1, 0);
        UiTweens::Fade(block, 1, BLOCK_FADE_SECONDS);
    }
    panelMessage->SetActive(true);
    // The message as given, drawn in capitals like every title: "Loading..." from the menus and
    // "LOADING..." from the game look alike.
    if (lbMessage) lbMessage->text = MenuUi::Capitals(message);
    Tween::KillAll(panelMessage);
    // The y that centres the card. With a content height of 1920 and a card of 260 it is -1090:
    // the card's bottom edge is 1090 below the top and its middle 130 higher, at 960, half of
    // 1920.
    const float centre = -(HeightOf(panelContent) + HeightOf(panelMessage)) / 2;
    // Under reduced motion the message is in its place at once, and the card is up when the
    // background has faded in.
    auto shown = [popupCompletedShow] {
        if (popupCompletedShow) popupCompletedShow();
    };
    if (Motion::Reduced()) {
        panelMessage->GetComponent<RectTransform>()->anchoredPosition.y = centre;
        Tween::Delay(panelMessage, BLOCK_FADE_SECONDS, shown);
    } else {
        // Starts from wherever the card is: its rest position, or part of the way down if a close
        // was interrupted.
        UiTweens::AnchoredMoveY(panelMessage->GetComponent<RectTransform>(), centre, MESSAGE_MOVE_SECONDS)
            .OnComplete(shown);
    }
}

// With full motion the background fades out in 0.2 seconds while the card goes on downwards for
// 0.3, so the caller's step waits for the longer of the two, the card.
Routine GlobalPopupController::AsyncCloseFullScreenPopup(Action popupCompletedClose) {
    co_await WaitFrameDuration();
    if (!panelBlockTouch || !panelMessage) co_return;
    Tween::KillAll(panelBlockTouch);
    Tween::KillAll(panelMessage);
    Node* block = panelBlockTouch;
    if (auto* image = block->GetComponent<Image>()) {
        UiTweens::Fade(image, 0, BLOCK_FADE_SECONDS).OnComplete([image, block] {
            image->color = Color(0, 0, 0, 0);
            block->SetActive(false);
        });
    } else {
        block->SetActive(false);
    }
    Node* message = panelMessage;
    auto* rect = message->GetComponent<RectTransform>();
    // Past the bottom edge: with heights 1920 and 260 this is -2380, which leaves the card's top
    // at -2120, 200 below the screen.
    const float below = -(HeightOf(panelContent) + HeightOf(panelMessage) + 200);
    // Under reduced motion the message goes at once and the background fades away.
    auto gone = [rect, message, popupCompletedClose] {
        // Back above the screen, so the next show drops in from the top again and does not rise
        // from below.
        rect->anchoredPosition = {0, MESSAGE_REST_Y};
        message->SetActive(false);
        if (popupCompletedClose) popupCompletedClose();
    };
    if (Motion::Reduced()) {
        message->SetActive(false);
        Tween::Delay(message, BLOCK_FADE_SECONDS, gone);
    } else {
        UiTweens::AnchoredMoveY(rect, below, MESSAGE_MOVE_SECONDS).OnComplete(gone);
    }
}

Routine GlobalPopupController::AsyncCloseLoadingPanel(Action popupCompletedClose) {
    co_await WaitFrameDuration();
    auto* group = panelLoading ? panelLoading->GetComponent<CanvasGroup>() : nullptr;
    if (!group) {
        // Already gone: the caller's next step must still happen.
        if (popupCompletedClose) popupCompletedClose();
        co_return;
    }
    UiTweens::GroupFade(group, 0, LOADING_FADE_SECONDS).OnComplete([this, popupCompletedClose] {
        if (panelLoading) panelLoading->SetActive(false);
        // This callback belongs to a tween on the panel's own group, so the panel is only hidden
        // here and a routine destroys it after a wait. The caller's step must not count on
        // panelLoading being null yet.
        StartRoutine(AsyncDestroyLoadingPanel());
        if (popupCompletedClose) popupCompletedClose();
    });
}

Routine GlobalPopupController::AsyncDestroyLoadingPanel() {
    co_await WaitFrameDuration();
    // Two close requests can both get this far; the pointer cleared by the first makes the second
    // do nothing.
    if (panelLoading) panelLoading->Destroy();
    panelLoading = nullptr;
}
