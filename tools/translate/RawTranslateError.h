#pragma once

#include <stdexcept>
#include <string>

// A raw level file or intermediate file that cannot be translated. The message is one line
// that names where the problem is (the line and its text, or the level and layer).
class RawTranslateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
