#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/rule_set.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// The window that the form "Regola"'s picker was released on, read as the passes read it:
// its program as the program lookup tells it, its title, and the texts and buttons inside it
// as the rules that answer see them. All texts UTF-8.
struct PickedWindow {
  enum class Refusal {
    None,     // a window that a rule may concern: the fields below are read
    Nothing,  // no window under the pointer
    Own,      // one of Quellix's own windows
    Shell,    // the desktop or the taskbar
    NoTitle,  // a window that no pass judges (no title, or one too short)
  };
  Refusal refusal = Refusal::Nothing;
  WindowHandle window;               // the top-level window
  std::string program;               // its file name; empty when it cannot be read
  std::string title;                 // as shown, one line
  std::vector<std::string> texts;    // its shown texts, as shown, in the window's order
  std::vector<std::string> buttons;  // its shown buttons' texts, without mnemonics
  int pointedButton = -1;            // the index in buttons of the button under the pointer, or -1
};

// A text of a window as the picker gives it to a field: from the code page into UTF-8,
// without the spaces at its ends, and without the line ends and NULs that no field holds.
std::string PickedText(std::string_view text, const AnsiText& ansi);

// The top-level window at the pointer's place and what is inside it; rules gives the code
// page and the program lookup.
PickedWindow PickWindowAt(Desktop& desktop, const RuleSet& rules, PixelPoint point);
// The same for a window known by its handle (a record's, when it is still open): Nothing
// when it is gone; no button is pointed at.
PickedWindow ReadPickedWindow(Desktop& desktop, const RuleSet& rules, WindowHandle window);

// Why the picker filled nothing, for the form's status line (UTF-8); empty for None.
std::string RefusalText(PickedWindow::Refusal refusal);

}  // namespace quellix
