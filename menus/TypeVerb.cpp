/*
 * Adds a script verb that joins its arguments and sends them through the event system to the
 * focused text field. The focus is looked up when the line runs, not at registration, so an
 * earlier line can press the field first.
 */
#include "menus/TypeVerb.h"

#include <string>
#include <vector>

#include "engine/app/ScriptVerbs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

void TypeVerb::Register() {
    engine::ScriptVerbs::Register({.name = "type",
                                   .usage = "type TEXT...",
                                   .minArgs = 1,
                                   .maxArgs = 1000,
                                   .run = [](const std::vector<std::string>& args) {
                                       engine::InputField* field = engine::EventSystem::Focused();
                                       // A focused field that isn't interactable fails with the
                                       // same message.
                                       if (!field || !field->interactable)
                                           return engine::ScriptOutcome::Fail(
                                               "type: no text field has the focus (press it first)");
                                       // minArgs makes sure that args[0] exists.
                                       std::string text = args[0];
                                       for (size_t i = 1; i < args.size(); ++i) text += " " + args[i];
                                       engine::EventSystem::TextInput(text);
                                       return engine::ScriptOutcome::Done();
                                   }});
}
