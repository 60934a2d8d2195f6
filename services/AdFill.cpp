/*
 * Settles the fill mode: an override for this run beats the stored setting, and an unknown word
 * falls back to fill. Parse and Name turn the three words into modes and back.
 */
#include "services/AdFill.h"

#include "engine/Log.h"
#include "engine/Settings.h"

namespace {
// Built on first use, so it is ready even if called while other globals are still being set up.
std::optional<AdFill>& Override() {
    static std::optional<AdFill> value;
    return value;
}
}  // namespace

std::optional<AdFill> AdFillMode::Parse(const std::string& text) {
    if (text == "fill") return AdFill::Fill;
    if (text == "nofill") return AdFill::NoFill;
    if (text == "flaky") return AdFill::Flaky;
    return std::nullopt;
}

const char* AdFillMode::Name(AdFill fill) {
    switch (fill) {
        case AdFill::NoFill:
            return "nofill";
        case AdFill::Flaky:
            return "flaky";
        case AdFill::Fill:
            break;
    }
    return "fill";
}

AdFill AdFillMode::Current() {
    if (Override()) return *Override();
    // Read again on each call, so without an override a changed setting counts from the next call.
    const std::string stored = engine::Settings::GetString(PREF_ADS_FILL, "fill");
    if (auto fill = Parse(stored)) return *fill;
    engine::Log::Write("ADS: setting " + std::string(PREF_ADS_FILL) + " \"" + stored +
                       "\" is not fill, nofill or flaky; using fill");
    return AdFill::Fill;
}

void AdFillMode::SetOverride(std::optional<AdFill> fill) { Override() = fill; }
