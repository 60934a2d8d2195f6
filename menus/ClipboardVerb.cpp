/*
 * Registers a script verb that compares the clipboard's text with its arguments and, when they
 * differ, fails with the text it found.
 */
#include "menus/ClipboardVerb.h"

#include <string>
#include <vector>

#include "engine/app/ScriptVerbs.h"
#include "engine/ui/Clipboard.h"

void ClipboardVerb::Register() {
    engine::ScriptVerbs::Register({.name = "expect-clipboard",
                                   .usage = "expect-clipboard [TEXT...]",
                                   .minArgs = 0,
                                   .maxArgs = 1000,
                                   .run = [](const std::vector<std::string>& args) {
                                       std::string text;
                                       // Joins the words with single spaces: the arguments a and b
                                       // expect "a b". No arguments leave the text empty, so the
                                       // verb then passes only on an empty clipboard.
                                       for (const std::string& word : args)
                                           text += (text.empty() ? "" : " ") + word;
                                       const std::string held = engine::Clipboard::Text();
                                       if (held != text)
                                           return engine::ScriptOutcome::Fail(
                                               "expect-clipboard: the clipboard holds \"" + held + "\"");
                                       return engine::ScriptOutcome::Done();
                                   }});
}
