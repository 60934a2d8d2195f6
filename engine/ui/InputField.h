#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Label;

// A one-line text entry: a tap focuses it and opens text input; typing goes into
// `text`, shown by textLabel (placeholder shows while it is empty); Return or a
// tap elsewhere ends the edit and calls onEndEdit.
class InputField : public Component, public PointerClickHandler {
  public:
    Label* textLabel = nullptr;
    Label* placeholder = nullptr;
    // Characters (not bytes) kept at most; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& Text() const { return text_; }
    // Sets the text without calling the listeners (the limit still applies).
    void SetText(const std::string& value);
    bool IsFocused() const { return focused_; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnText(const std::string& utf8);
    void OnKey(const std::string& name);
    void OnFocusChanged(bool focused);
    void Awake() override;

  private:
    void Refresh();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
