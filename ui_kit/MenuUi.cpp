/*
 * Builds the menus' labels, buttons, cards and background on top of UiBuilder. The same looks come
 * in two forms: functions that take an anchor, position and size, and styles or ButtonDefs for
 * dialogs laid out with Place. Outlines, captions and icons are sized as shares of the widget, so
 * one picture serves many sizes. CoverCanvas is the one part that keeps working after the build,
 * refitting the background on each Update.
 */
#include "ui_kit/MenuUi.h"

#include <vector>

#include "engine/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/MenuLayout.h"

using namespace engine;

namespace MenuUi {

// The outline is 9% of the requested font size, so a 66-unit title gets 5.94. Taps pass through
// the label, which matters because PillButton uses it as the caption lying over its button.
Label* Title(Node* parent, const std::string& name, const std::string& text, float size, Color edge,
             Vector2 anchor, Vector2 pos, Vector2 box) {
    Label* label = UiBuilder::AddLabel(parent, name, text, TITLE_FONT, size, WHITE, anchor, pos, box);
    label->outlineColor = edge;
    label->outlineWidth = size * 0.09f;
    label->shrinkToFit = true;
    label->raycastTarget = false;
    return label;
}

Label* Text(Node* parent, const std::string& name, const std::string& text, float size, Color color,
            Vector2 anchor, Vector2 pos, Vector2 box) {
    Label* label = UiBuilder::AddLabel(parent, name, text, TEXT_FONT, size, color, anchor, pos, box);
    label->shrinkToFit = true;
    label->raycastTarget = false;
    return label;
}

Image* Pill(Node* parent, const std::string& name, const std::string& picture, Vector2 anchor, Vector2 pos,
            Vector2 size) {
    Image* image = UiBuilder::AddImage(parent, name, picture, anchor, pos, size);
    image->SetBorder(64, 0, 64, 0);
    // The 64-unit end caps are scaled to half the pill's height, which keeps them round: at height
    // 124 the scale is 0.96875 and each cap is 62 wide.
    image->borderScale = size.y / 128.0f;
    return image;
}

Button* PillButton(Node* parent, const std::string& name, const std::string& picture,
                   const std::string& caption, Color edge, Vector2 anchor, Vector2 pos, Vector2 size,
                   std::function<void()> onClick) {
    Button* button = UiBuilder::AddButton(parent, name, picture, anchor, pos, size);
    auto* image = button->GetNode()->GetComponent<Image>();
    image->SetBorder(64, 0, 64, 0);
    image->borderScale = size.y / 128.0f;
    // For a 640 x 124 button the font is 52.08, and the caption box is 578 x 93, raised by 6.2.
    // Half the height is taken off the width to keep long captions away from the round ends.
    const float fontSize = size.y * 0.42f;
    Title(button->GetNode(), "Label", caption, fontSize, edge, {0.5f, 0.5f}, {0, size.y * 0.05f},
          {size.x - size.y * 0.5f, size.y * 0.75f});
    // An empty onClick adds no listener; the caller can still add one to the returned button.
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

Button* RoundButton(Node* parent, const std::string& name, const std::string& picture,
                    const std::string& icon, Vector2 anchor, Vector2 pos, float size,
                    std::function<void()> onClick) {
    Button* button = UiBuilder::AddButton(parent, name, picture, anchor, pos, {size, size * 1.06f});
    // The picture is 6% taller than wide because of the shadow under the disc, so the disc's
    // centre lies 3% of the width above the picture's centre, and the icon is raised by that much.
    // It ignores taps so that they reach the button.
    UiBuilder::AddImage(button->GetNode(), "Icon", icon, {0.5f, 0.5f}, {0, size * 0.03f},
                        {size * 0.6f, size * 0.6f})
        ->raycastTarget = false;
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

Node* PopupCard(Node* parent, const std::string& name, const std::string& title, Vector2 size,
                Label** titleLabel) {
    Node* card = UiBuilder::AddPanel(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    Image* panel = card->AddComponent<Image>();
    panel->SetPicture("ui/panel");
    panel->SetBorder(60, 60, 60, 60);
    // The ribbon is centred on the card's top edge and sticks out 60 units on each side: a
    // 900-wide card gets a 1020-wide ribbon and a 760-wide title box.
    Node* ribbon = UiBuilder::AddPanel(card, "Ribbon", {0.5f, 1}, {0, 0}, {size.x + 120, 200});
    ribbon->AddComponent<Image>()->SetPicture("ui/ribbon");
    Label* label =
        Title(ribbon, "Title", Capitals(title), 66, RED_EDGE, {0.5f, 0.5f}, {0, 26}, {size.x - 140, 110});
    // Text set later through titleLabel does not pass through Capitals here; the caller has to
    // apply it.
    if (titleLabel) *titleLabel = label;
    return card;
}

std::string Capitals(const std::string& text) {
    std::string out = text;
    // Only a-z: the titles are the game's own words, and other scripts keep their letters.
    for (char& c : out) {
        // The bytes of a multi-byte UTF-8 character all lie outside a-z, so changing single bytes
        // cannot damage one.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Finds the longest prefix that fits together with the ellipsis by binary search over character
// starts, relying on longer text measuring wider.
std::string FitText(const Label* label, const std::string& text, float maxWidth) {
    if (!label) return text;
    if (maxWidth <= 0) {
        const auto* rect = label->GetNode()->GetComponent<RectTransform>();
        maxWidth = rect ? rect->Width() : 0;
    }
    // With no known width, for example before the label has been laid out, the text comes back
    // whole.
    if (maxWidth <= 0 || label->PreferredSize(text).x <= maxWidth) return text;
    // Cut points at the start of each UTF-8 character, so no character is ever split.
    std::vector<size_t> cuts;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx; any other byte starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    }
    const std::string ellipsis = "...";
    auto prefix = [&](size_t k) { return text.substr(0, k < cuts.size() ? cuts[k] : text.size()); };
    size_t lo = 0;
    // The full text is already known not to fit, so the longest candidate lacks at least the last
    // character.
    size_t hi = cuts.empty() ? 0 : cuts.size() - 1;
    while (lo < hi) {
        // Rounding up is what ends the loop: with lo 0 and hi 1, rounding down would test 0 for
        // ever. For "Hello" hi starts at 4; if "He..." fits and "Hel..." does not, lo and hi meet
        // at 2.
        const size_t mid = (lo + hi + 1) / 2;
        if (label->PreferredSize(prefix(mid) + ellipsis).x <= maxWidth) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // The empty prefix is never measured, so a very narrow width still yields "...".
    return prefix(lo) + ellipsis;
}

Image* CoverImage(Node* parent, const std::string& name, const std::string& picture) {
    Image* image = UiBuilder::AddImage(parent, name, picture, {0.5f, 0.5f}, {0, 0},
                                       {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
    image->raycastTarget = false;
    // The reference size above is only a start; this component fits the image to the real canvas.
    image->GetNode()->AddComponent<CoverCanvas>();
    return image;
}

LabelStyle TitleStyle(float size, Color edge) {
    LabelStyle style = LabelStyle::Title(size, edge);
    style.font = TITLE_FONT;
    style.color = WHITE;
    return style;
}

LabelStyle BodyStyle(float size, Color color) {
    LabelStyle style;
    style.font = TEXT_FONT;
    style.size = size;
    style.color = color;
    style.shrinkToFit = true;
    return style;
}

Label* AddLabel(Node* parent, const std::string& name, const std::string& text, const LabelStyle& style,
                const Place& place) {
    Label* label = UiBuilder::AddLabel(parent, name, text, style, place);
    label->raycastTarget = false;
    return label;
}

// Only the icon is sized here, from the place's width; the place must already have the taller
// height, as MenuLayout::Round gives it.
ButtonDef RoundButtonDef(std::string name, std::string picture, std::string icon, const Place& place,
                         std::function<void()> onClick) {
    const float width = place.size.x;
    return ButtonDef{.name = std::move(name),
                     .picture = std::move(picture),
                     .icon = std::move(icon),
                     .place = place,
                     .iconPlace = {.offset = {0, width * 0.03f}, .size = {width * 0.6f, width * 0.6f}},
                     .onClick = std::move(onClick)};
}

// Takes just the name, picture, place and onClick from the def, and copies the handler, so one def
// can be used again.
Button* PillButton(Node* parent, const ButtonDef& def, const std::string& caption, Color edge) {
    return PillButton(parent, def.name, def.picture, caption, edge, AnchorPoint(def.place.anchor),
                      def.place.offset, def.place.size, def.onClick);
}

Button* CloseButton(Node* card, const std::string& name, std::function<void()> onClick) {
    return UiBuilder::AddButton(card, RoundButtonDef(name, "ui/round_grey", "ui/ic_close",
                                                     MenuLayout::CLOSE_BUTTON, std::move(onClick)));
}

}  // namespace MenuUi

// Matches the canvas width first, and widens only if the height then falls short. A picture of
// aspect 2 on a 1080 x 2400 canvas would be 2160 high, so it becomes 1200 x 2400.
void CoverCanvas::Update() {
    auto* image = GetNode()->GetComponent<Image>();
    auto* rect = GetNode()->GetComponent<RectTransform>();
    if (!image || !rect) return;
    const Vector2 canvas = rect->ParentSize();
    float aspect = Canvas::REFERENCE_HEIGHT / Canvas::REFERENCE_WIDTH;
    // Without a usable texture the reference canvas's aspect stands in, which also avoids dividing
    // by a zero width.
    if (image->texture && image->texture->Width() > 0) {
        aspect = static_cast<float>(image->texture->Height()) / static_cast<float>(image->texture->Width());
    }
    float width = canvas.x;
    if (width * aspect < canvas.y) width = canvas.y / aspect;
    const Vector2 size{width, width * aspect};
    if (rect->Size() != size) rect->SetSize(size);
}
