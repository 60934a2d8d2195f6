/*
 * Keeps the text size only as a string in Settings, which Current looks up at each call.
 */
#include "engine/TextSize.h"

#include <string>

#include "engine/Settings.h"

namespace engine {

TextSize::Choice TextSize::Current() {
    return Settings::GetString(PREF_TEXT_SIZE, "normal") == "large" ? Choice::Large : Choice::Normal;
}

void TextSize::Choose(Choice choice) {
    Settings::SetString(PREF_TEXT_SIZE, Name(choice));
    Settings::Save();
}

float TextSize::Factor() { return Current() == Choice::Large ? LARGE_FACTOR : 1.0f; }

// Choose stores these words, so "large" must match the one Current compares with.
const char* TextSize::Name(Choice choice) { return choice == Choice::Large ? "large" : "normal"; }

}  // namespace engine
