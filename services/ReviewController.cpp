#include "services/ReviewController.h"

#include "content/RequestUrl.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/render/ExternalLink.h"

using namespace engine;

ReviewController::ReviewController()
    : storePageUrl(RequestUrl::MORE_GAMES_URL), openUrl(ExternalLink::Open) {}

void ReviewController::Awake() {
    if (instance && instance != this) return;
    instance = this;
}

void ReviewController::Start() { clientReady_ = true; }

void ReviewController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ReviewController::RequestReviewGame(std::function<void(bool, const std::string&)> done) {
    ReviewController* self = instance;
    // One request at a time: a second tap while the page opens changes nothing.
    if (!self || self->requesting_) return;
    self->requesting_ = true;
    self->done_ = std::move(done);
    self->StartRoutine(self->AsyncRequestReview());
}

Routine ReviewController::AsyncRequestReview() {
    // The client exists from the scene's start; a request made before waits for it.
    auto ready = [this] { return clientReady_; };
    co_await WaitUntil(ready);
    const bool opened = openUrl && openUrl(storePageUrl);
    if (!opened) Log::Write("ReviewController: the store page could not be opened");
    if (auto done = std::move(done_)) done(opened, storePageUrl);
    co_await NextFrame();
    requesting_ = false;
}
