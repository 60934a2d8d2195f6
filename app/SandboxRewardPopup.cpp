/*
 * Opens and closes the reward popup, popping its stars one after another once the panel is shown.
 */
#include "app/SandboxRewardPopup.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/ParticleEmitter.h"

using namespace engine;

void SandboxRewardPopup::Open() {
    if (IsOpen()) return;
    // Hidden before Show, so no star is visible until its own tween starts, including on a
    // reopening.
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
    // The popup may have been dismissed during the wait.
    if (!IsOpen()) co_return;
    sparkle->Play();
    for (Node* star : stars) {
        Tween::Scale(star, {1, 1}, 0.25f, Ease::OutBack);
        co_await WaitSeconds(0.12);
    }
}
