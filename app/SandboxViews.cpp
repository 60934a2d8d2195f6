/*
 * The HUD setters write through label pointers and skip a null one. The reward popup shrinks its
 * stars to nothing, shows itself and leaves a routine to pop them in.
 */
#include "app/SandboxViews.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Label.h"

using namespace engine;

void SandboxHud::SetMessage(const std::string& text) {
    if (message) message->text = text;
}

void SandboxHud::ShowBoosters(const std::array<int, BOOSTERS>& counts) {
    for (size_t i = 0; i < badges.size(); ++i) {
        if (badges[i]) badges[i]->text = counts[i] > 0 ? std::to_string(counts[i]) : "+";
    }
}

void SandboxRewardPopup::Open() {
    if (IsOpen()) return;
    for (Node* star : stars) star->localScale = {0, 0};
    Show();
    StartRoutine(AsyncPopStars());
}

void SandboxRewardPopup::Dismiss() {
    if (!IsOpen()) return;
    sparkle->Stop();
    Close();
}

Routine SandboxRewardPopup::AsyncPopStars() {
    co_await Shown();
    // The popup may have been dismissed during the wait; playing now would restart the sparkle
    // that Dismiss() has already stopped.
    if (!IsOpen()) co_return;
    sparkle->Play();
    for (Node* star : stars) {
        Tween::Scale(star, {1, 1}, 0.25f, Ease::OutBack);
        co_await WaitSeconds(0.12);
    }
}
