#pragma once

// The script verb that reads the clipboard back: `expect-clipboard TEXT...` fails unless the
// clipboard holds exactly the words, joined by single spaces; with no words, unless it is empty.
class ClipboardVerb {
  public:
    static void Register();
};
