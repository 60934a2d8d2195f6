#include "engine/WallClock.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "engine/Time.h"

namespace engine {

namespace {
std::optional<DateTime> gBase;

DateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec);
}
}  // namespace

DateTime WallClock::Now() {
    if (!Time::IsSimulated()) return LocalNow();
    // The base is the real time the first time the simulated clock is asked, unless a test set one.
    if (!gBase) gBase = LocalNow().AddSeconds(-static_cast<int64_t>(std::floor(Time::time())));
    return gBase->AddSeconds(static_cast<int64_t>(std::floor(Time::time() + 1e-6)));
}

void WallClock::SetSimulatedBase(const DateTime& base) { gBase = base; }

}  // namespace engine
