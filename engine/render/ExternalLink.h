#pragma once

#include <string>

namespace engine {

// Outside links (web pages, mail) through the desktop's default handler. Only http, https
// and mailto links are handed on. Without a window (headless runs, tests) the link is only
// logged, so scripted play never opens a browser.
class ExternalLink {
  public:
    // False, with a log line, for a refused scheme or when the desktop could not open it.
    static bool Open(const std::string& url);
    // The last link opened (or logged) in this run.
    static const std::string& LastOpened();
};

}  // namespace engine
