#include "engine/app/Platform.h"

namespace engine {

// The desktop's files are kept by the file system itself: there is nothing to arrange.
void Platform::Start() {}

}  // namespace engine
