#pragma once

#include <optional>
#include <string>

// How the built-in house network answers, for testing and for players who want no ads:
// every request filled, none, or some loads and shows failing.
enum class AdFill { Fill, NoFill, Flaky };

namespace AdFillMode {
// The settings key that keeps the player's choice ("fill", "nofill" or "flaky").
inline constexpr const char* PREF_ADS_FILL = "pref_ads_fill";

std::optional<AdFill> Parse(const std::string& text);
const char* Name(AdFill fill);
// The run's mode: the command line's --ads, else the settings key, else fill.
AdFill Current();
// The command line's choice for this run (not stored).
void SetOverride(std::optional<AdFill> fill);
}  // namespace AdFillMode
