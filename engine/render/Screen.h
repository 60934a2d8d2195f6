#pragma once

namespace engine {

// The drawable size in pixels. The graphics set it when they open and the main loop
// when the window changes size; tests of layout may set it without any display.
class Screen {
  public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace engine
