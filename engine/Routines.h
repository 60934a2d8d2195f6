#pragma once

#include <cstddef>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace engine {

class Node;

// The scheduler of resumable routines. A routine belongs to an owner node and
// stops, frame destroyed, as soon as that node is destroyed; routines keep running
// while their owner is merely inactive. A routine without an owner runs until it
// ends or its handle stops it.
class Routines {
  public:
    // Runs the routine now until its first wait.
    static RoutineHandle Start(Routine routine, Node* owner);

    // Resumes, in start order, every routine whose wait is over (the runtime calls it once per frame).
    static void StepAll();

    static void StopOwnedBy(const Node* owner);
    static void StopAll();

    // Routines alive (waiting on a frame, a time or a condition).
    static size_t Count();

    // True when some routine waits on a frame or a condition, not only on a later time.
    static bool AnyWaitingOnFrames();
    // The earliest time a timed wait ends, or a negative value when none waits on time.
    static double NextDeadline();

    // An exception that escapes a routine goes to Runtime::ReportError (the log,
    // and in tests a rethrow from Start or at the end of the frame).
};

}  // namespace engine
