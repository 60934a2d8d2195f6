#pragma once

namespace engine {

// What the machine under the game sets up once the data folder is known and before the first
// scene: nothing on the desktop; in a browser (engine/web/Platform.cpp), that every save is
// handed on to the browser's storage at once.
class Platform {
  public:
    static void Start();
};

}  // namespace engine
