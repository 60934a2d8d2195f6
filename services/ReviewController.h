#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

// Asks for a review of the game. The desktop has no in-app review service, so the request
// opens the game's store page with the desktop's default handler.
class ReviewController : public engine::Component {
  public:
    static inline ReviewController* instance = nullptr;

    // The store page (a build setting).
    std::string storePageUrl;
    // Opens a link; the desktop's default handler unless a test records it.
    std::function<bool(const std::string&)> openUrl;

    ReviewController();

    // done (if any) hears whether the store page opened, and its address.
    static void RequestReviewGame(std::function<void(bool opened, const std::string& url)> done = {});
    // True while a request is under way.
    bool Requesting() const { return requesting_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine AsyncRequestReview();

    std::function<void(bool, const std::string&)> done_;
    bool clientReady_ = false;
    bool requesting_ = false;
};
