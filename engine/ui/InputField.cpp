/*
 * Keeps the text of an entry field as UTF-8 and shows it through its labels. EventSystem feeds it:
 * a click asks for the focus, OnText and OnKey edit text_, and Refresh then updates the labels.
 * Ending an edit goes through EventSystem::Focus, which calls back OnFocusChanged, and that is
 * where onEndEdit is called.
 */
#include "engine/ui/InputField.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
// Counts the bytes that start a character, skipping UTF-8 continuation bytes (10xxxxxx): "é" is
// two bytes and counts as one.
size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void PopLastChar(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

void InputField::Awake() { Refresh(); }

void InputField::SetText(const std::string& value) {
    text_.clear();
    // Copies whole characters, with the length read from the first byte, so the limit cannot cut
    // one in half.
    for (size_t i = 0; i < value.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (characterLimit > 0 && static_cast<int>(CharCount(text_)) >= characterLimit) break;
        text_ += value.substr(i, len);
        i += len;
    }
    Refresh();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (interactable) EventSystem::Focus(this);
}

void InputField::OnText(const std::string& utf8) {
    const std::string before = text_;
    // At the character limit the text stays as it was, and the comparison below then keeps
    // onValueChanged quiet.
    SetText(text_ + utf8);
    if (text_ != before && onValueChanged) onValueChanged(text_);
}

void InputField::OnKey(const std::string& name) {
    if (name == "Backspace") {
        if (text_.empty()) return;
        PopLastChar(text_);
        Refresh();
        if (onValueChanged) onValueChanged(text_);
    } else if (name == "Return" || name == "Keypad Enter" || name == "Escape") {
        EventSystem::Focus(nullptr);
    }
}

void InputField::OnFocusChanged(bool focused) {
    focused_ = focused;
    Refresh();
    if (!focused && onEndEdit) onEndEdit(text_);
}

void InputField::Refresh() {
    // A caret mark while editing; it does not blink so an idle screen stays idle.
    if (textLabel) textLabel->text = focused_ ? text_ + "|" : text_;
    if (placeholder && placeholder->GetNode()) placeholder->GetNode()->SetActive(text_.empty() && !focused_);
    Runtime::RequestRedraw();
}

}  // namespace engine
