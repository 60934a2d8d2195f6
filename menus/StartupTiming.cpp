/*
 * Holds a launch mark and a running total of designed waits, and logs their difference once. Waits
 * have to be added before the menu reports, or they count as our own work.
 */
#include "menus/StartupTiming.h"

#include <chrono>
#include <cstdio>

#include "engine/Log.h"

namespace {
// A steady clock, so a change of the system time can't bend the result.
const auto kLaunch = std::chrono::steady_clock::now();
double gWaitedMs = 0;
bool gReported = false;
}  // namespace

double StartupTiming::SinceLaunchMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunch).count();
}

void StartupTiming::AddWaited(double milliseconds) { gWaitedMs += milliseconds; }

double StartupTiming::WaitedMs() { return gWaitedMs; }

void StartupTiming::ReportMenuDrawn() {
    if (gReported) return;
    gReported = true;
    const double total = SinceLaunchMs();
    char line[200];
    std::snprintf(line, sizeof line,
                  "Start-up: main menu drawn %.0f ms after launch, %.0f ms of it our own work "
                  "(%.0f ms of designed waits and bar animations)",
                  total, total - gWaitedMs, gWaitedMs);
    engine::Log::Write(line);
}
