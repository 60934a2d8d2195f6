#pragma once

#include <string>

namespace engine {
class Label;
}

class CanvasUtil {
  public:
    // The width content takes in the label's font settings at its current size (0 without a label).
    static float MeasureTextWidth(const engine::Label* text, const std::string& content);
};
