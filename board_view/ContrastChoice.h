#pragma once

#include "engine/Math.h"
#include "engine/Settings.h"

// How strongly a covered tile and the tray's empty slots stand out. The player's "high contrast"
// choice makes the shade over a covered tile much darker and the slots near black on the tray, for
// eyes that find the soft look too faint; both read by lightness alone, so no colour is needed.
struct ContrastChoice {
    static constexpr const char* PREF_HIGH_CONTRAST = "pref_high_contrast";

    // The shade's tint; its strength is the alpha below.
    static constexpr engine::Color SHADE_COLOR{0.16f, 0.14f, 0.18f, 1.0f};
    static constexpr float NORMAL_SHADE_ALPHA = 0.4f;
    static constexpr float HIGH_SHADE_ALPHA = 0.8f;
    static constexpr engine::Color NORMAL_SLOT_TINT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color HIGH_SLOT_TINT{0.28f, 0.28f, 0.3f, 1.0f};

    static bool HighContrast() { return engine::Settings::GetInt(PREF_HIGH_CONTRAST, 0) != 0; }
    static float ShadeAlpha() { return HighContrast() ? HIGH_SHADE_ALPHA : NORMAL_SHADE_ALPHA; }
    static engine::Color SlotTint() { return HighContrast() ? HIGH_SLOT_TINT : NORMAL_SLOT_TINT; }
};
