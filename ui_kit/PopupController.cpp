#include "ui_kit/PopupController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/WarmUp.h"
#include "services/AdManager.h"
#include "ui_kit/GlobalPopupController.h"
#include "ui_kit/ToastDialog.h"

using namespace engine;

namespace {
// Right under the popup, so the backdrop dims everything but the popup on top.
void PlaceBelow(Node* backdrop, Node* popup) {
    if (!backdrop || !popup || backdrop->Parent() != popup->Parent()) return;
    const int p = popup->SiblingIndex();
    const int b = backdrop->SiblingIndex();
    if (b > p) {
        backdrop->SetSiblingIndex(p);
    } else if (b < p - 1) {
        backdrop->SetSiblingIndex(p - 1);
    }
}
}  // namespace

PopupController* PopupController::Create(Node* canvas) {
    if (!canvas) return nullptr;
    auto* controller = canvas->AddComponent<PopupController>();
    Node* backdrop = UiBuilder::AddStretched(canvas, "BlockTouch");
    backdrop->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    backdrop->AddComponent<Button>()->pressedScale = 1;
    backdrop->SetActive(false);
    controller->panelBlockTouch = backdrop;
    controller->panelCommonDialogs = UiBuilder::AddStretched(canvas, "CommonDialogs");
    controller->toastDialog = ToastDialog::DefaultTemplate();
    // The closed popups' pictures and texts are made ahead in the scene's spare frames.
    controller->warmUp_ = canvas->AddComponent<WarmUp>();
    controller->warmUp_->notPanels = {backdrop->Ref(), controller->panelCommonDialogs->Ref()};
    // At once, not in Awake: a scene builder may open a popup before the builder ends.
    keepInstance = controller;
    return controller;
}

void PopupController::Awake() { keepInstance = this; }

void PopupController::OnDestroy() {
    if (keepInstance == this) keepInstance = nullptr;
}

void PopupController::ShowPopup(Node* popupTransform, Action cancelAction, Action onShowCompleted) {
    if (!keepInstance) return;
    keepInstance->InstanceShowPopup(keepInstance->panelBlockTouch, popupTransform, std::move(cancelAction),
                                    std::move(onShowCompleted));
}

void PopupController::ShowPopup(Node* blockTouchTransform, Node* popupTransform, Action cancelAction,
                                Action onShowCompleted) {
    if (!keepInstance) return;
    keepInstance->InstanceShowPopup(blockTouchTransform, popupTransform, std::move(cancelAction),
                                    std::move(onShowCompleted));
}

void PopupController::ClosePopup(Node* popupTransform, Action popupClosedComplete) {
    if (!keepInstance) return;
    keepInstance->InstanceClosePopup(keepInstance->panelBlockTouch, popupTransform,
                                     std::move(popupClosedComplete));
}

void PopupController::ClosePopup(Node* blockTouchTransform, Node* popupTransform,
                                 Action popupClosedComplete) {
    if (!keepInstance) return;
    keepInstance->InstanceClosePopup(blockTouchTransform, popupTransform, std::move(popupClosedComplete));
}

void PopupController::ShowToastDialog(const std::string& message, float delay) {
    if (!keepInstance) {
        // Nothing to show it in; the developer log at least keeps what the player was to read.
        Log::Write("PopupController: no popup layer in this scene for the toast \"" + message + "\"");
        return;
    }
    keepInstance->InstanceShowToastDialog(message, delay);
}

bool PopupController::IsPopupOpen(const Node* popupTransform) {
    return keepInstance && keepInstance->Find(popupTransform);
}

bool PopupController::AnyPopupOpen() {
    if (!keepInstance) return false;
    auto& open = keepInstance->open_;
    return std::any_of(open.begin(), open.end(), [](const OpenPopup& p) { return p.popup.Get() != nullptr; });
}

Node* PopupController::TopPopup() {
    if (!keepInstance) return nullptr;
    for (auto it = keepInstance->open_.rbegin(); it != keepInstance->open_.rend(); ++it) {
        if (Node* popup = it->popup.Get()) return popup;
    }
    return nullptr;
}

bool PopupController::BlocksBack() {
    // A video on screen takes the back key for itself, and so does a scene change in progress.
    if (AdManager::instance && AdManager::instance->IsShowingVideo()) return true;
    if (GlobalPopupController::keepInstance && GlobalPopupController::keepInstance->IsFullScreenPopupUp()) {
        return true;
    }
    return AnyPopupOpen() || (keepInstance && keepInstance->backFrame_ == Time::frameCount());
}

PopupController::OpenPopup* PopupController::Find(const Node* popup) {
    if (!popup) return nullptr;
    for (OpenPopup& p : open_) {
        if (p.popup.Get() == popup) return &p;
    }
    return nullptr;
}

PopupController::OpenPopup* PopupController::TopOn(const Node* backdrop) {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->popup.Get() && it->backdrop.Get() == backdrop) return &*it;
    }
    return nullptr;
}

void PopupController::ListenTo(Node* backdrop, const OpenPopup* top) {
    auto* button = backdrop ? backdrop->GetComponent<Button>() : nullptr;
    if (!button) return;
    button->RemoveAllListeners();
    if (top && top->cancelAction) {
        NodeRef popup = top->popup;
        const uint64_t token = top->token;
        button->AddListener([this, popup, token] { RunCancel(popup, token); });
    }
}

void PopupController::RunCancel(NodeRef popup, uint64_t token) {
    OpenPopup* entry = Find(popup.Get());
    if (!entry || entry->token != token || !entry->cancelAction) return;
    // A copy: the action usually closes the popup, which drops the entry it came from.
    Action cancel = entry->cancelAction;
    cancel();
}

namespace {
// The popup's own close button: an active, pressable button whose name ends in "Close".
Button* CloseButtonOf(Node* node) {
    if (!node || !node->ActiveInHierarchy()) return nullptr;
    if (auto* button = node->GetComponent<Button>();
        button && button->Pressable() && node->name.size() >= 5 &&
        node->name.compare(node->name.size() - 5, 5, "Close") == 0)
        return button;
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        if (Button* found = CloseButtonOf(node->Child(i))) return found;
    }
    return nullptr;
}
}  // namespace

void PopupController::OnKey(const std::string& name) {
    // A scene's handler that heard the key first may have spent it (Escape opening the pause dialog).
    if (name != "Escape" || EventSystem::KeyTaken()) return;
    // A video or the overlay over the popups has the key: the popup behind stays as it is.
    if (AdManager::instance && AdManager::instance->IsShowingVideo()) return;
    if (GlobalPopupController::keepInstance && GlobalPopupController::keepInstance->IsFullScreenPopupUp())
        return;
    OpenPopup* top = nullptr;
    for (auto it = open_.rbegin(); it != open_.rend() && !top; ++it) {
        if (it->popup.Get()) top = &*it;
    }
    if (!top) return;
    // The key is spent on the popup even when it has no cancel action: the scene must not
    // act on it behind the popup's back.
    backFrame_ = Time::frameCount();
    if (top->cancelAction) {
        RunCancel(top->popup, top->token);
    } else if (Button* close = CloseButtonOf(top->popup.Get())) {
        // No cancel action (a tap beside it must not close it), but a close button: the back
        // key does what that button does. A popup that asks for a choice has none and stays.
        close->Click();
    }
}

bool PopupController::PrepareNext(Node* popupTransform) {
    // About to open: whatever it costs, it is needed now.
    if (keepInstance && keepInstance->warmUp_) return keepInstance->warmUp_->MakeNext(popupTransform);
    return WarmUp::MakeNextOf(popupTransform);
}

bool PopupController::Preparing() const { return warmUp_ && warmUp_->Busy(); }

void PopupController::Start() {
    if (!warmUp_) return;
    warmUp_->budgetPixels = prepareBudgetPixels;
    warmUp_->texts = prepareTexts;
    warmUp_->Begin();
}

void PopupController::InstanceShowPopup(Node* blockTouchTransform, Node* popupTransform, Action cancelAction,
                                        Action onShowCompleted) {
    if (!popupTransform) {
        Log::Write("PopupController: ShowPopup without a panel");
        return;
    }
    WarmUp::ReadPictures(popupTransform);
    std::erase_if(open_,
                  [&](const OpenPopup& p) { return !p.popup.Get() || p.popup.Get() == popupTransform; });
    const uint64_t token = nextToken_++;
    NodeRef backdrop = blockTouchTransform ? blockTouchTransform->Ref() : NodeRef();
    open_.push_back({popupTransform->Ref(), backdrop, std::move(cancelAction), token});
    StartRoutine(AsyncShowPopup(backdrop, popupTransform->Ref(), std::move(onShowCompleted), token));
}

Routine PopupController::AsyncShowPopup(NodeRef backdrop, NodeRef popup, Action onShowCompleted,
                                        uint64_t token) {
    co_await WaitFrameDuration();
    OpenPopup* entry = Find(popup.Get());
    // Closed again before it had begun to show.
    if (!entry || entry->token != token) co_return;
    Node* panel = popup.Get();
    if (Node* dim = backdrop.Get()) {
        const bool wasUp = dim->ActiveSelf();
        dim->SetActive(true);
        PlaceBelow(dim, panel);
        if (auto* image = dim->GetComponent<Image>()) {
            // A popup closing at this moment was about to fade the backdrop out and hide it:
            // this one keeps it and fades on from where it is.
            Tween::KillAll(dim);
            if (!wasUp) image->color = Color(0, 0, 0, 0);
            image->color = Color(0, 0, 0, image->color.a);
            UiTweens::Fade(image, BACKDROP_ALPHA, BACKDROP_FADE_SECONDS);
        }
    }
    const bool wasShowing = panel->ActiveSelf();
    panel->SetActive(true);
    Tween::KillAll(panel);
    auto shown = [this, popup, token, onShowCompleted] {
        OpenPopup* entry = Find(popup.Get());
        if (entry && entry->token == token && onShowCompleted) onShowCompleted();
    };
    auto* group = panel->GetComponent<CanvasGroup>();
    if (Motion::Reduced()) {
        // The card fades in at its full size, as long as it would have grown; one caught
        // closing fades back from where it is.
        if (!group) group = panel->AddComponent<CanvasGroup>();
        if (!wasShowing || panel->localScale != Vector2{1, 1}) group->alpha = 0;
        panel->localScale = {1, 1};
        UiTweens::GroupFade(group, 1, SCALE_SECONDS).OnComplete(shown);
    } else {
        // A card last shown or closed by a fade is whole again.
        if (group) group->alpha = 1;
        Tween::Scale(panel, {1, 1}, SCALE_SECONDS, Ease::OutBack).OnComplete(shown);
    }
    if (Node* dim = backdrop.Get()) ListenTo(dim, TopOn(dim));
}

void PopupController::InstanceClosePopup(Node* blockTouchTransform, Node* popupTransform,
                                         Action popupClosedComplete) {
    if (!popupTransform) {
        Log::Write("PopupController: ClosePopup without a panel");
        return;
    }
    // From now on a tap on the backdrop does nothing, until a popup sets its own action again.
    if (blockTouchTransform) {
        if (auto* button = blockTouchTransform->GetComponent<Button>()) button->RemoveAllListeners();
    }
    std::erase_if(open_,
                  [&](const OpenPopup& p) { return !p.popup.Get() || p.popup.Get() == popupTransform; });
    NodeRef backdrop = blockTouchTransform ? blockTouchTransform->Ref() : NodeRef();
    StartRoutine(AsyncClosePopup(backdrop, popupTransform->Ref(), std::move(popupClosedComplete)));
}

Routine PopupController::AsyncClosePopup(NodeRef backdrop, NodeRef popup, Action popupClosedComplete) {
    co_await WaitFrameDuration();
    if (Node* dim = backdrop.Get()) {
        if (OpenPopup* below = TopOn(dim)) {
            // Another popup of this backdrop is still open under the closing one: the backdrop
            // stays, dims under that one and answers its cancel action again.
            PlaceBelow(dim, below->popup.Get());
            ListenTo(dim, below);
        } else if (auto* image = dim->GetComponent<Image>()) {
            UiTweens::Fade(image, 0, BACKDROP_FADE_SECONDS).OnComplete([this, backdrop] {
                Node* n = backdrop.Get();
                if (n && !TopOn(n)) n->SetActive(false);
            });
        } else {
            dim->SetActive(false);
        }
    }
    Node* panel = popup.Get();
    if (!panel) co_return;
    Tween::KillAll(panel);
    if (Motion::Reduced()) {
        // Fades out where it is, then rests hidden at scale 0 like every closed card.
        auto* group = panel->GetComponent<CanvasGroup>();
        if (!group) group = panel->AddComponent<CanvasGroup>();
        UiTweens::GroupFade(group, 0, SCALE_SECONDS).OnComplete([popup, popupClosedComplete] {
            if (Node* n = popup.Get()) {
                n->SetActive(false);
                n->localScale = {0, 0};
                if (auto* g = n->GetComponent<CanvasGroup>()) g->alpha = 1;
            }
            if (popupClosedComplete) popupClosedComplete();
        });
        co_return;
    }
    Tween::Scale(panel, {0, 0}, SCALE_SECONDS, Ease::InBack).OnComplete([popup, popupClosedComplete] {
        if (Node* n = popup.Get()) n->SetActive(false);
        if (popupClosedComplete) popupClosedComplete();
    });
}

void PopupController::InstanceShowToastDialog(const std::string& message, float delay) {
    if (!panelCommonDialogs) return;
    panelCommonDialogs->SetAsLastSibling();
    toasts_.Show(toastDialog, panelCommonDialogs, message, delay);
}
