/*
 * Keeps a coin label equal to its source less an amount held back, which is static and so shared
 * by every counter: Hold raises it, Land lowers it, and each counter's next Refresh shows the
 * result.
 */
#include "ui_kit/CoinCounter.h"

#include <algorithm>
#include <string>

#include "engine/Ease.h"
#include "engine/Motion.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Label.h"

using namespace engine;

CoinCounter* CoinCounter::Attach(Label* label, Source source) {
    if (!label) return nullptr;
    auto* counter = label->GetNode()->GetComponent<CoinCounter>();
    if (!counter) counter = label->GetNode()->AddComponent<CoinCounter>();
    counter->label_ = label;
    counter->source_ = std::move(source);
    // Shown is never below 0, so -1 makes the Refresh below write the label, and without the
    // pulse.
    counter->written_ = -1;
    counter->Refresh();
    return counter;
}

int32_t CoinCounter::Shown() const {
    const int32_t total = source_ ? source_() : 0;
    // 100 coins with 30 held show 70; 20 coins with 30 held show 0, not -10.
    return std::max(0, total - held_);
}

void CoinCounter::Refresh() {
    if (!label_) return;
    const int32_t shown = Shown();
    if (shown == written_) return;
    // Coins arriving make the number jump a little; anything else (a price paid, the first
    // frame) just changes it.
    const bool arrived = written_ >= 0 && shown > written_;
    written_ = shown;
    label_->SetText(std::to_string(shown));
    if (arrived && !Motion::Reduced()) {
        Node* node = label_->GetNode();
        // Ends a pulse still running, so that two tweens do not drive the same scale.
        Tween::KillAll(node);
        node->localScale = {1.25f, 1.25f};
        Tween::Scale(node, {1, 1}, 0.2f, Ease::OutBack);
    }
}

void CoinCounter::Hold(int32_t coins) {
    if (coins > 0) held_ += coins;
}

// Landing 50 with 30 held leaves 0; a negative count changes nothing.
void CoinCounter::Land(int32_t coins) { held_ = std::max(0, held_ - std::max(0, coins)); }
