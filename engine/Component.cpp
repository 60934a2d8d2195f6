/*
 * Hands a component's routine to Routines along with its node.
 */
#include "engine/Component.h"

#include "engine/Routines.h"

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) { return Routines::Start(std::move(routine), node_); }

}  // namespace engine
