#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/TextSize.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

// A carriage return followed by a newline is one break, not two. There is one line more than there
// are breaks: a trailing break leaves an empty last line, and empty text is one empty line.
TEST(TextLayout, SplitsOnEveryKindOfLineBreak) {
    using V = std::vector<std::string>;
    EXPECT_EQ(TextLayout::SplitLines("a\r\nb"), (V{"a", "b"}));
    EXPECT_EQ(TextLayout::SplitLines("a\nb\rc"), (V{"a", "b", "c"}));
    EXPECT_EQ(TextLayout::SplitLines("a\n\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(TextLayout::SplitLines("end\n"), (V{"end", ""}));
    EXPECT_EQ(TextLayout::SplitLines(""), (V{""}));
}

TEST(TextLayout, MeasuresWithoutAnyDisplay) {
    TextStyle style;
    style.fontSize = 40;
    const Vector2 one = TextLayout::Measure(style, "Oops...Network not reachable!");
    EXPECT_GT(one.x, 200);
    // Accepts a line height from 40 to 64 for a font size of 40, which is 52 give or take 12.
    EXPECT_NEAR(one.y, 40 * 1.3f, 40 * 0.3f);
    // Empty text has no height either, although SplitLines gives one line for it.
    EXPECT_EQ(TextLayout::Measure(style, ""), Vector2(0, 0));

    // Two lines: as wide as the longer one, one line skip taller; both break styles agree.
    const std::string message = "Oops...Network not reachable!\r\nPlease check your network connection";
    const Vector2 two = TextLayout::Measure(style, message);
    const Vector2 second = TextLayout::Measure(style, "Please check your network connection");
    EXPECT_FLOAT_EQ(two.x, std::max(one.x, second.x));
    EXPECT_NEAR(two.y, one.y + TextLayout::LineHeight(style), 0.01f);
    EXPECT_EQ(
        TextLayout::Measure(style, "Oops...Network not reachable!\nPlease check your network connection"),
        two);

    // Larger type is wider; the display font differs from the text font.
    TextStyle big = style;
    big.fontSize = 80;
    // The slack of 6 allows for glyph widths that do not double exactly.
    EXPECT_NEAR(TextLayout::Measure(big, "Stage 1 - 3").x, 2 * TextLayout::Measure(style, "Stage 1 - 3").x,
                6);
    TextStyle title = style;
    title.font = "fonts/CherryBomb-Regular";
    EXPECT_NE(TextLayout::Measure(title, "Stage 1 - 3").x, TextLayout::Measure(style, "Stage 1 - 3").x);

    // Wrapping keeps every line inside the width.
    TextStyle wrapped = style;
    wrapped.wrapWidth = 300;
    const auto lines = TextLayout::Lines(wrapped, message);
    // The message has two lines by its own break, so three or more shows that the width forced
    // another. The lines are then measured with the unwrapped style, which gives their real width.
    EXPECT_GE(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_LE(TextLayout::Measure(style, line).x, 300) << line;
}

TEST(TextLayout, MissingFontFallsBackWithOneLogLine) {
    // A plain TEST gets no fixture setup, so it silences and clears the log itself. The count
    // below relies on the history being empty at this point.
    Log::SetQuiet(true);
    Log::ClearHistory();
    TextStyle style;
    style.font = "fonts/NoSuchFont";
    const Vector2 size = TextLayout::Measure(style, "abc");
    // A second use of the missing font, with other text, must not log again.
    TextLayout::Measure(style, "abcdef");
    TextStyle normal;
    EXPECT_EQ(size, TextLayout::Measure(normal, "abc"));
    int lines = 0;
    // The comparison adds 1 for a history line that names the font and 0 for the rest.
    for (const auto& l : Log::History()) lines += l.find("fonts/NoSuchFont") != std::string::npos;
    EXPECT_EQ(lines, 1);
    Log::SetQuiet(false);
}

class LabelTest : public RenderFixture {};

TEST_F(LabelTest, PreferredSizeFollowsItsOwnFontSettings) {
    Label* label = UiBuilder::AddLabel(Canvas(), "badge", "3", "fonts/Quicksand-Bold", 44, Color(1, 1, 1, 1),
                                       {0.5f, 0.5f}, {0, 0}, {32, 60});
    const float narrow = label->PreferredWidth();
    // The label's fields are written directly, and the preferred size has to follow at once, with
    // no frame stepped in between.
    label->text = "+128";
    EXPECT_GT(label->PreferredWidth(), 3 * narrow);
    EXPECT_EQ(label->PreferredSize("+128"), Vector2(label->PreferredWidth(), label->PreferredHeight()));
    const float at44 = label->PreferredWidth();
    label->fontSize = 22;
    EXPECT_NEAR(label->PreferredWidth(), at44 / 2, 4);
    EXPECT_LT(label->PreferredHeight(), 44);

    // With wrapping the rectangle's width is the limit.
    label->wrap = true;
    label->fontSize = 44;
    label->text = "a long message that cannot fit on one line of this box";
    // The text is too long for a width of 400 at size 44. A height above 100 in a box 60 high
    // shows that the preferred size grows with the wrapped lines and is not cut to the rectangle.
    label->GetNode()->GetComponent<RectTransform>()->SetSize({400, 60});
    EXPECT_LE(label->PreferredWidth(), 400);
    EXPECT_GT(label->PreferredHeight(), 100);
}

// Large text grows a label as far as its box lets it and never past it; a box sized from its
// text is sized for the large text.
TEST_F(LabelTest, LargeTextGrowsAsFarAsTheBoxAllows) {
    struct Case {
        const char* what;
        Vector2 box;
        float atLeast, atMost;  // the drawn size over the normal size
    };
    const float large = TextSize::LARGE_FACTOR;
    const Case cases[] = {
        {"roomy box", {900, 200}, large, large},
        {"a box with room for a little more", {0, 0}, 1.01f, large - 0.01f},
        {"a box already too small", {60, 30}, 1, 1},
        // A single line's letters fill less than the font's line: they may use the rest.
        {"one line in a box as tall as its normal line", {900, -1}, 1.01f, large},
    };
    Label* label = UiBuilder::AddLabel(Canvas(), "caption", "Reduced motion", "fonts/Quicksand-Bold", 40,
                                       Color(1, 1, 1, 1), {0.5f, 0.5f}, {0, 0}, {900, 200});
    const Vector2 normal = label->PreferredSize(label->text);
    Settings::SetString(TextSize::PREF_TEXT_SIZE, "large");
    const Vector2 grown = label->PreferredSize(label->text);
    EXPECT_NEAR(grown.x, normal.x * large, normal.x * 0.05f)
        << "a box sized from the text fits the large text";
    for (Case c : cases) {
        // Between the normal and the large text's width: the largest step that fits.
        if (c.box.x == 0) c.box = {(normal.x + grown.x) / 2, grown.y + 4};
        if (c.box.y < 0) c.box.y = normal.y;
        label->GetNode()->GetComponent<RectTransform>()->SetSize(c.box);
        const float drawn = label->DrawnFontSize() / label->fontSize;
        EXPECT_GE(drawn, c.atLeast) << c.what;
        EXPECT_LE(drawn, c.atMost) << c.what;
        if (c.atLeast > 1) {
            const Vector2 need = TextLayout::Measure(label->Style(), label->text);
            EXPECT_LE(need.x, c.box.x + 0.5f) << c.what << ": inside its box";
        }
    }
    Settings::DeleteKey(TextSize::PREF_TEXT_SIZE);
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 40) << "back to normal at once";
}

// A popup growing in with many new texts rasterises them over a few frames, keeping each frame
// short; texts shown at their full size all appear in their first frame.
TEST_F(LabelTest, NewTextsOfAGrowingPopupWaitTheirTurnAndFullSizeOnesDoNot) {
    // With a budget of 0 a frame still rasterises one waiting text, so the five labels below show
    // up as 1, 2, 3, 4 and 5 texts over five frames.
    Label::SetTextBudget(0);
    auto texts = [&] {
        int n = 0;
        // The texture of a drawn label is named text. An op may have no texture, so the pointer is
        // tested before Name() is called.
        for (const DrawOp& op : graphics->Frame().Ops()) n += op.texture && op.texture->Name() == "text";
        return n;
    };
    Node* popup = UiBuilder::AddImage(Canvas(), "Popup", "", {0.5f, 0.5f}, {0, 0}, {900, 900})->GetNode();
    // The reduced scale is what makes the popup count as still growing and lets its texts wait.
    popup->localScale = {0.2f, 0.2f};
    for (int i = 0; i < 5; ++i)
        UiBuilder::AddLabel(popup, "Line", "Line " + std::to_string(i), FontCache::DEFAULT_FONT, 60,
                            Color(0, 0, 0, 1), {0.5f, 0.5f}, {0, 100.0f * static_cast<float>(i)}, {800, 90});
    for (int frame = 1; frame <= 5; ++frame) {
        FrameRenderer::Render(*graphics);
        EXPECT_EQ(texts(), frame);
    }
    // Grown, nothing waits: a new text and a changed one show in the same frame.
    popup->localScale = {1, 1};
    UiBuilder::AddLabel(popup, "Line", "Another", FontCache::DEFAULT_FONT, 60, Color(0, 0, 0, 1),
                        {0.5f, 0.5f}, {0, -100}, {800, 90});
    popup->Child(1)->GetComponent<Label>()->text = "Changed";
    FrameRenderer::Render(*graphics);
    // The five first labels, one of them changed, and the new one make 6. The budget is still 0,
    // so it is the full scale that lifts the wait.
    EXPECT_EQ(texts(), 6);
    // The budget is static and would carry over into later tests, so it is not left at 0.
    Label::SetTextBudget(2);
}

namespace {

// Pixels of a text that let the background through (coverage under half) and that no path of
// such pixels joins to the picture's edge: holes, where the background shows inside a letter.
int EnclosedHoles(SDL_Surface* s) {
    const int w = s->w, h = s->h;
    auto clear = [&](int x, int y) {
        const Uint32 p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        return ((p & s->format->Amask) >> s->format->Ashift) < 128;
    };
    std::vector<char> seen(static_cast<size_t>(w * h), 0);
    std::vector<int> stack;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || !clear(x, y)) return;
        seen[y * w + x] = 1;
        stack.push_back(y * w + x);
    };
    for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        visit(i % w - 1, i / w), visit(i % w + 1, i / w), visit(i % w, i / w - 1), visit(i % w, i / w + 1);
    }
    int holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) holes += clear(x, y) && !seen[y * w + x];
    return holes;
}

}  // namespace

// An outlined title reads as one sticker: the insides of "e", "a", "o", "P" show the outline's
// colour, not whatever lies behind the text, while its outer edge stays soft.
TEST(TextLayout, OutlinedLettersHaveNoHoles) {
    struct Case {
        const char* font;
        float size, outline;
    };
    for (const Case& c : {Case{FontCache::TITLE_FONT, 90, 8}, Case{FontCache::TITLE_FONT, 40, 3},
                          Case{FontCache::DEFAULT_FONT, 60, 4}, Case{FontCache::TITLE_FONT, 120, 15}}) {
        SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.size));
        TextStyle style;
        style.font = c.font;
        style.fontSize = c.size;
        const Color edge(0.3f, 0.2f, 0.5f, 1);
        SDL_Surface* s =
            TextLayout::Render(style, "Play eao\nBoard 8", 1, Color(1, 1, 1, 1), 0.5f, edge, c.outline);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(EnclosedHoles(s), 0);
        int soft = 0, edgeColoured = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const Uint32 p =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
                const Uint32 a = p >> 24;
                soft += a > 0 && a < 255;
                edgeColoured += a == 255 && ((p >> 16) & 255) < 100;
            }
        }
        EXPECT_GT(soft, s->w) << "the outline's outer edge stays smooth";
        EXPECT_GT(edgeColoured, s->w) << "the outline shows";
        SDL_FreeSurface(s);
    }
    // Without an outline a letter's inside stays open: plain text over a picture shows it.
    TextStyle plain;
    plain.fontSize = 90;
    SDL_Surface* s = TextLayout::Render(plain, "eao", 1, Color(1, 1, 1, 1), 0, Color(0, 0, 0, 1), 0);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(EnclosedHoles(s), 20);
    SDL_FreeSurface(s);
}

// Names typed in any script are drawn, not shown as boxes: each character by a font that has it.
TEST(TextLayout, NamesInEveryScriptFindAFontForEachCharacter) {
    FontCache& fonts = FontCache::Shared();
    for (const char* name : {"Zoë Łukasz", "Ελένη", "Иван", "דנה", "مريم", "山田太郎", "김민준", "さくら",
                             "Anna 😀❤️🦊"}) {
        SCOPED_TRACE(name);
        for (const TextRun& run : TextLayout::Runs(FontCache::DEFAULT_FONT, name)) {
            std::u32string chars;
            for (size_t i = 0; i < run.text.size();) {
                const auto b = static_cast<unsigned char>(run.text[i]);
                const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
                for (size_t k = 1; k < n; ++k)
                    c = (c << 6) | (static_cast<unsigned char>(run.text[i + k]) & 0x3F);
                i += n;
                EXPECT_TRUE(fonts.Has(run.font, c))
                    << "U+" << std::hex << static_cast<uint32_t>(c) << " in " << run.font;
            }
        }
    }
}

namespace {

// The characters of a UTF-8 text in the opposite order.
std::string Reversed(const std::string& text) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    std::string out;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

// The line's characters as they stand on screen, left to right.
std::string OnScreen(const std::string& line) {
    std::string shown;
    for (const TextRun& run : TextLayout::Runs(FontCache::DEFAULT_FONT, line))
        shown += run.rightToLeft ? Reversed(run.text) : run.text;
    return shown;
}

}  // namespace

// Right-to-left words read from the right; numbers and left-to-right words inside them keep
// their own order, and a left-to-right line keeps its words where they were typed.
TEST(TextLayout, RightToLeftRunsStandInReadingOrder) {
    const std::string dana = "דנה", maria = "מריה", anna = "אנה", maryam = "مريم و";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Dana 42", "Dana 42"},
        {dana, Reversed(dana)},
        {dana + " 42 " + maria, Reversed(maria) + " 42 " + Reversed(dana)},
        {"Anna (" + anna + ")", "Anna (" + Reversed(anna) + ")"},
        {maryam + " Zoë", "Zoë " + Reversed(maryam)},
        // A number after right-to-left letters belongs to their stretch, at its left end.
        {"Zoë " + dana + " 7", "Zoë 7 " + Reversed(dana)},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(OnScreen(typed), shown) << typed;
    for (const TextRun& run : TextLayout::Runs(FontCache::DEFAULT_FONT, dana + " 42"))
        EXPECT_EQ(run.rightToLeft, run.text != "42") << run.text;
}

// A colour emoji stands in the line at the line's height, in its own colours.
TEST(TextLayout, EmojiAreScaledToTheLineInColour) {
    TextStyle style;
    style.fontSize = 48;
    SDL_Surface* plain =
        TextLayout::Render(style, "Ann", 1, Color(0.4f, 0.25f, 0.1f, 1), 0, Color(0, 0, 0, 1), 0);
    SDL_Surface* withEmoji =
        TextLayout::Render(style, "Ann 😀", 1, Color(0.4f, 0.25f, 0.1f, 1), 0, Color(0, 0, 0, 1), 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(withEmoji, nullptr);
    EXPECT_EQ(withEmoji->h, plain->h);
    const int emojiWidth = withEmoji->w - plain->w - static_cast<int>(TextLayout::Measure(style, " ").x);
    EXPECT_NEAR(emojiWidth, plain->h, plain->h / 4);
    int yellow = 0;
    for (int y = 0; y < withEmoji->h; ++y) {
        for (int x = plain->w; x < withEmoji->w; ++x) {
            const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(withEmoji->pixels) +
                                                             y * withEmoji->pitch)[x];
            yellow += (p >> 24) > 200 && ((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 150 && (p & 255) < 100;
        }
    }
    EXPECT_GT(yellow, plain->h * plain->h / 8);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(withEmoji);
}

// One open font per font file, whatever sizes and outlines the texts use; each size measures
// as a font opened at it would.
TEST(FontCache, OneOpenFontPerFileAtEverySize) {
    FontCache fonts;
    TTF_Font* small = fonts.Get(FontCache::TITLE_FONT, 20);
    const int smallHeight = TTF_FontHeight(small);
    for (int size : {20, 31, 44, 90, 120}) {
        for (int outline : {0, 3, 8}) EXPECT_EQ(fonts.Get(FontCache::TITLE_FONT, size, outline), small);
    }
    fonts.Get(FontCache::DEFAULT_FONT, 40);
    fonts.Get(FontCache::DEFAULT_FONT, 60, 4);
    EXPECT_EQ(fonts.OpenFiles(), 2u);
    EXPECT_EQ(TTF_FontHeight(fonts.Get(FontCache::TITLE_FONT, 20)), smallHeight);
    EXPECT_GT(TTF_FontHeight(fonts.Get(FontCache::TITLE_FONT, 90)), 3 * smallHeight);
}
