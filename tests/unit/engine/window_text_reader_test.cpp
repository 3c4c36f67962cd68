// The text inside a window that the condition "Con il testo" looks at.
#include "engine/window_text_reader.hpp"

#include <gtest/gtest.h>

#include "platform/sim/cp1252_text.hpp"

namespace quellix {
namespace {

TEST(WindowTextOf, TheShownTextsOfStaticsButtonsAndReadOnlyEditsOneToALine) {
  const auto control = [](std::string className, std::string text, bool visible = true, bool readOnly = false) {
    return ChildControl{WindowHandle{}, std::move(className), 0, std::move(text), true, visible, readOnly};
  };
  // Four controls add no line: the hidden static, the edit that the user can write in, the static
  // of blanks and the list view.
  const ChildControls read{{
      control("Static", "  Il periodo di PROVA \xC8 scaduto.  "),
      control("STATIC", "nascosto", false),
      control("Button", "&Continua && esci"),
      control("Edit", "scritto dall'utente"),
      control("Edit", "Licenza && n. 42", true, true),
      control("Static", "   "),
      control("SysListView32", "elenco"),
  }};
  // The button loses its shortcut mark and its "&&" becomes "&", while the edit's "&&" stays as it
  // is. Text is trimmed and put in small letters, \xC8 to \xE8 included.
  EXPECT_EQ(WindowTextOf(read, Cp1252Text()), "il periodo di prova \xE8 scaduto.\ncontinua & esci\nlicenza && n. 42");
  EXPECT_EQ(WindowTextOf(ChildControls{}, Cp1252Text()), "");
}

}  // namespace
}  // namespace quellix
