#pragma once

// The game's "type TEXT..." script line: the words, joined by single spaces, reach the
// focused text field as one burst of keyboard text (so a name can be entered by script
// exactly as a player types it). It fails when no field has the focus.
namespace TypeVerb {
void Register();
}
