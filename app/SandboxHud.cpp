/*
 * Writes the HUD's message and booster counts, skipping unset labels; badges and counts share one
 * order.
 */
#include "app/SandboxHud.h"

#include "engine/ui/Label.h"

void SandboxHud::SetMessage(const std::string& text) {
    if (message) message->text = text;
}

void SandboxHud::ShowBoosters(const std::array<int, BOOSTERS>& counts) {
    for (size_t i = 0; i < badges.size(); ++i) {
        if (badges[i]) badges[i]->text = counts[i] > 0 ? std::to_string(counts[i]) : "+";
    }
}
