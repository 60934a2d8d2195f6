/*
 * Serves the game's own promos as rewarded videos and native panels, with delays on the host node
 * in place of real loading. Initialize comes first, since it sets the listener and the promo list
 * the other calls use. A load raises its loading flag, and the delayed callback then asks Fails
 * whether to set the ready flag or report a failure. Showing a video uses up its ready flag, while
 * a native promo stays ready until it is dropped or loaded again. The callbacks capture this
 * object, so it must still exist when they run.
 */
#include "services/HouseAdNetwork.h"

#include "core/Util.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/HouseVideoPanel.h"
#include "services/NativeAdDataSource.h"

using namespace engine;

HouseAdNetwork::HouseAdNetwork(std::string key, bool servesNative, Node* host)
    : flakyFails([](int outOf) { return Util::Next(outOf) == 0; }),
      fill(AdFillMode::Current),
      key_(std::move(key)),
      servesNative_(servesNative),
      host_(host ? host->Ref() : NodeRef()) {}

bool HouseAdNetwork::Fails() {
    // An unset fill counts as Fill, and Flaky without flakyFails does not fail.
    switch (fill ? fill() : AdFill::Fill) {
        case AdFill::NoFill:
            return true;
        case AdFill::Flaky:
            return flakyFails && flakyFails(3);
        case AdFill::Fill:
            break;
    }
    return false;
}

void HouseAdNetwork::Initialize(AdNetworkListener* listener) {
    listener_ = listener;
    promos_ = HousePromo::All();
    const std::string key = key_;
    // Without a live host there is no timer, so the listener hears nothing.
    if (Node* host = host_.Get()) {
        Tween::Delay(host, 0.1f, [this, key] {
            if (listener_) listener_->OnNetworkInitialized(key);
        });
    }
}

void HouseAdNetwork::LoadRewarded() {
    Node* host = host_.Get();
    // A call while a video is loading or already loaded is ignored and brings no second report.
    if (!host || rewardedLoading_ || rewardedReady_) return;
    rewardedLoading_ = true;
    Tween::Delay(host, LOAD_SECONDS, [this] {
        // Cleared before the listener is told, so that it may ask for another load from inside the
        // failure report.
        rewardedLoading_ = false;
        if (Fails()) {
            if (listener_) listener_->OnRewardedFailedToLoad(key_, "no fill");
            return;
        }
        rewardedReady_ = true;
        if (listener_) listener_->OnRewardedLoaded(key_);
    });
}

void HouseAdNetwork::ShowRewarded() {
    Node* host = host_.Get();
    // A refusal leaves rewardedReady_ as it was, so a video loaded while another plays is kept for
    // later.
    if (!rewardedReady_ || !host || Showing()) {
        if (listener_)
            listener_->OnRewardedFailedToShow(key_, rewardedReady_ ? "a video is on screen" : "not loaded");
        return;
    }
    // Used up before the panel opens, which lets the next load start while this video plays.
    rewardedReady_ = false;
    // A flaky network sometimes breaks off in the middle of the video.
    const float failAfter = (fill && fill() == AdFill::Flaky && flakyFails && flakyFails(3)) ? 2.0f : -1.0f;
    std::vector<HousePromo> order;
    // Rotates the list: with four promos and nextPromo_ at 1 the order is 1, 2, 3, 0, and the next
    // video starts from 2.
    for (size_t i = 0; i < promos_.size(); ++i) order.push_back(promos_[(nextPromo_ + i) % promos_.size()]);
    nextPromo_ = promos_.empty() ? 0 : (nextPromo_ + 1) % promos_.size();
    const std::string key = key_;
    HouseVideoPanel::Events events;
    events.onEarned = [this, key] {
        if (listener_) listener_->OnRewardEarned(key);
    };
    events.onClosed = [this, key] {
        if (listener_) listener_->OnRewardedClosed(key);
    };
    events.onFailed = [this, key](const std::string& reason) {
        if (listener_) listener_->OnRewardedFailedToShow(key, reason);
    };
    HouseVideoPanel* panel = HouseVideoPanel::Open(host, std::move(order), std::move(events), failAfter);
    // Held as a node reference, so Showing can tell when the panel's node has gone.
    showing_ = panel ? panel->GetNode()->Ref() : NodeRef();
}

HouseVideoPanel* HouseAdNetwork::Showing() const {
    Node* node = showing_.Get();
    return node && !node->IsDestroyed() ? node->GetComponent<HouseVideoPanel>() : nullptr;
}

void HouseAdNetwork::LoadNative() {
    Node* host = host_.Get();
    if (!servesNative_ || !host || nativeLoading_) return;
    nativeLoading_ = true;
    // The old promo stops being ready at once, so panels cannot be filled until the new load
    // succeeds.
    nativeReady_ = false;
    Tween::Delay(host, LOAD_SECONDS, [this] {
        nativeLoading_ = false;
        if (Fails()) {
            if (listener_) listener_->OnNativeFailedToLoad(key_, "no fill");
            return;
        }
        nativeReady_ = true;
        // Advances before use: with three promos, successive loads give 1, 2, 0.
        nativePromo_ = promos_.empty() ? 0 : (nativePromo_ + 1) % promos_.size();
        // The picture comes with the ad, as a real network's would: read now, it costs the
        // frame that shows the ad nothing.
        if (!promos_.empty()) Texture::Load(promos_[nativePromo_].picture)->PrepareFor(0);
        if (listener_) listener_->OnNativeLoaded(key_);
    });
}

void HouseAdNetwork::DropNative() { nativeReady_ = false; }

void HouseAdNetwork::PopulateNative(NativeAdDataSource& panel) {
    // The ready flag is not cleared here, so one loaded promo can fill several panels.
    if (!nativeReady_ || promos_.empty()) return;
    const HousePromo& p = promos_[nativePromo_ % promos_.size()];
    auto show = [](Component* c) {
        if (c) c->GetNode()->SetActive(true);
    };
    if (panel.imgAdIcon) {
        panel.imgAdIcon->SetPicture(p.picture);
        show(panel.imgAdIcon);
    }
    // A house promo has no ad-choices logo: that element stays hidden.
    if (panel.imgAdChoice) panel.imgAdChoice->GetNode()->SetActive(false);
    if (panel.lbHeadline) {
        panel.lbHeadline->text = p.title;
        show(panel.lbHeadline);
    }
    if (panel.lbBody) {
        panel.lbBody->text = p.body;
        show(panel.lbBody);
    }
    if (panel.lbAdvertiser) {
        panel.lbAdvertiser->text = "Tessera";
        show(panel.lbAdvertiser);
    }
    if (panel.lbCallToAction) {
        panel.lbCallToAction->text = "TRY IT";
        show(panel.lbCallToAction);
    }
    if (panel.btnCallToAction) {
        show(panel.btnCallToAction);
        // A panel may be filled again; without this, one tap would run a listener for every
        // earlier fill.
        panel.btnCallToAction->RemoveAllListeners();
        const std::string title = p.title;
        panel.btnCallToAction->AddListener([title] { Log::Detail("ADS: house promo tapped: " + title); });
    }
}
