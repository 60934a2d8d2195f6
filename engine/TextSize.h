#pragma once

namespace engine {

// The player's text size, read by every label (engine/ui/Label.h). Large text grows each label
// by up to LARGE_FACTOR, as far as its box lets it: a text never spills out of its box for
// being large (a single line's letters, not the font's whole line height, count against the
// box's height), and never draws smaller than it would at the normal size. Boxes sized from
// their text (Label::PreferredSize) grow by the whole factor.
//
// Stored as the setting "pref_text_size": "normal" (or missing, or anything unknown) or "large".
class TextSize {
  public:
    static constexpr const char* PREF_TEXT_SIZE = "pref_text_size";
    static constexpr float LARGE_FACTOR = 1.25f;
    // The share of a single line's height (the font's ascent to descent) its letters take: large
    // text on one line may use the rest of that height past its box.
    static constexpr float SINGLE_LINE_INK = 0.85f;

    enum class Choice { Normal, Large };

    static Choice Current();
    // Stored and saved at once; labels follow at their next frame.
    static void Choose(Choice choice);
    // 1 for normal text, LARGE_FACTOR for large.
    static float Factor();
    static const char* Name(Choice choice);
};

}  // namespace engine
