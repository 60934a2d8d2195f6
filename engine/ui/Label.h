#pragma once

#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Texture;

// A text in a TTF font. Sizes are canvas units; the text is rasterised at the
// screen's pixel density and kept until its text, style or density changes.
class Label : public Graphic {
  public:
    Label();

    std::string text;
    std::string font = "fonts/Quicksand-Bold";
    float fontSize = 48;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Words wrap at the rectangle's width.
    bool wrap = false;
    // A text larger than the rectangle is scaled down to fit instead of spilling over.
    bool shrinkToFit = false;
    Color outlineColor{0, 0, 0, 1};
    // Outline thickness in canvas units; 0 for none.
    float outlineWidth = 0;

    void SetText(const std::string& value) { text = value; }

    // The text layout of this label's font settings as drawn (wrapWidth only when wrapping),
    // at the player's text size as far as the box lets it grow (engine/TextSize.h).
    TextStyle Style() const;
    // Width and height the given text needs with this label's font settings, at the player's
    // whole text size: a box sized from it fits the large text.
    Vector2 PreferredSize(const std::string& content) const;
    // The font size the text is drawn at: fontSize, or more for large text where it fits.
    float DrawnFontSize() const;
    float PreferredWidth() const { return PreferredSize(text).x; }
    float PreferredHeight() const { return PreferredSize(text).y; }

    void Draw(const UiDrawContext& context) override;
    // Rasterises the text now, as the next draw on the screen would, so a panel shown for the
    // first time draws it without the font's work. False when there was nothing to do (already
    // done, empty, no display).
    bool Prepare();
    bool IsPrepared() const;

    // Texts are rasterised when first shown. A frame that shows many new ones at once, faint
    // or small (a popup fading or growing in), rasterises them up to a budget and leaves the rest, with their
    // old text if they had one, for the frames after: a few frames later instead of one long frame. Called as
    // each frame starts drawing its canvases.
    static void StartFrame();
    // The milliseconds of rasterising a frame may spend on such texts (tests set 0: one a frame).
    static void SetTextBudget(double ms);

  private:
    // The cache key of the text drawn at scale (pixels per unit) in color, and the key's text
    // rasterised when it is not the one held.
    std::string KeyFor(float scale, Color color) const;
    void Rasterise(const std::string& key, float scale, Color color);

    std::shared_ptr<Texture> cached_;
    std::string cachedKey_;

    // What the large text's fit was measured for, and its answer.
    struct Fit {
        std::string text;
        std::string font;
        float fontSize = 0;
        float lineSpacing = 0;
        float factor = 0;
        Vector2 box;
        bool wrap = false;
        float outline = 0;
        float drawn = 0;
        bool operator==(const Fit&) const = default;
    };
    mutable Fit fit_;
};

}  // namespace engine
