#pragma once

// How long the start-up took, and how much of it was our own work rather than the loading
// screen's designed waits and bar animations (its minimum display time). The main menu logs
// both once it has been drawn the first time.
class StartupTiming {
  public:
    // Milliseconds since the process started (taken when the game's code is loaded).
    static double SinceLaunchMs();
    // Adds a designed wait of the start-up (measured on the wall clock).
    static void AddWaited(double milliseconds);
    static double WaitedMs();
    // The one log line, the first time only.
    static void ReportMenuDrawn();
};
