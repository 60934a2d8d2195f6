#pragma once

#include <string>

namespace engine {

// The system clipboard, for text a player copies out of the game (a result to share). Without a
// video system (headless runs, tests) the game holds the text itself, so a script can read it
// back; in the browser it is the page's clipboard (web/Clipboard.cpp).
class Clipboard {
  public:
    // False when the system refused the text.
    static bool SetText(const std::string& text);
    // What the clipboard holds now; empty when nothing or no text.
    static std::string Text();
};

}  // namespace engine
