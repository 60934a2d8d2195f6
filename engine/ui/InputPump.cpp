/*
 * Empties the input queue into the UI on each update.
 */
#include "engine/ui/InputPump.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void InputPump::Update() { EventSystem::DispatchPending(); }

}  // namespace engine
