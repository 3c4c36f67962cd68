// The button that a "premi" rule names, found by its text or by its standard command id.
#include "engine/button_finder.hpp"

#include <gtest/gtest.h>

#include "platform/sim/cp1252_text.hpp"

namespace quellix {
namespace {

ChildControl Button(std::string text, int id, bool visible = true) {
  return {WindowHandle{}, "Button", id, std::move(text), true, visible, false};
}

TEST(FindNamedButton, ByItsTextAsTheUserWritesItOrByItsStandardId) {
  // A dialog of a German system: its standard buttons' texts are not the rule's words.
  const ChildControls dialog{{
      {WindowHandle{}, "Static", 0, "Sp\xE4ter erinnern?", true, true, false},  // not a button
      Button("  &Sp\xE4ter  ", 100),
      Button("Aggiorna &ora...", 101),
      Button("Opzioni\x85", 102),  // the code page's ellipsis
      Button("Ja", 6),
      Button("Nein", 7),
      Button("Abbrechen", 2),
      Button("&Wiederholen", 10),
      Button("R && D", 103),
      Button("Pi\xF9 tardi", 104, false),
      Button("PI\xD9 TARDI", 105),
      Button("Schlie\xDF" "en", 8, false),
      {WindowHandle{}, "Edit", 1, "OK", true, true, false},  // an edit box that holds "OK"
  }};
  const Cp1252Text ansi;
  struct Case {
    const char* name;  // UTF-8, as the file writes it
    int found;         // the command id of the control found; -1 none
  } cases[] = {
      {"Später", 100},
      {" später ", 100},
      {"aggiorna ora", 101},
      {"Aggiorna ora…", 101},
      {"opzioni", 102},
      {"Opzioni...", 102},
      {"No", 7},          // by its id: "Nein"
      {"Sì", 6},
      {"yes", 6},
      {"Annulla", 2},
      {"Cancel", 2},
      {"Riprova", 10},    // Try Again, where there is no Retry
      {"Try again", 10},
      {"Retry", -1},
      {"Chiudi", 8},      // a hidden one too: whether it can be pressed is the caller's
      {"R & D", 103},
      {"più tardi", 105}, // a shown one before a hidden one of the same text
      {"OK", -1},         // the edit box is no button
      {"Ignora", -1},
      {"Sp", -1},         // the whole text, not a part
      {"", -1},
      {"&", -1},
      {"&Später", -1},  // the user writes what the button shows, without its mnemonic
      {"&Später", -1},  // the user writes what the button shows
  };
  for (const auto& c : cases) {
    const ChildControl* found = FindNamedButton(dialog, c.name, ansi);
    EXPECT_EQ(found ? found->commandId : -1, c.found) << c.name;
  }
  // A button whose text is a standard word is found by the text before the id.
  const ChildControls ownNo{{Button("No", 42), Button("Nein", 7)}};
  EXPECT_EQ(FindNamedButton(ownNo, "no", ansi)->commandId, 42);
  EXPECT_EQ(FindNamedButton(ChildControls{}, "OK", ansi), nullptr);
}

}  // namespace
}  // namespace quellix
