/*
 * Reads one top-level window into a PickedWindow, found either from a screen point or from a known
 * handle. Both entry points end in Read, which settles the refusals first and fills the remaining
 * fields only for a window that a rule may concern. Texts taken from the window pass through
 * PickedText, so they reach the fields in UTF-8 and without line ends.
 */
#include "app/picked_window.hpp"

#include <algorithm>
#include <utility>

#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"
#include "engine/window_text_reader.hpp"

namespace quellix {
namespace {

// The window's fields read; pointed is the control under the pointer, or null.
PickedWindow Read(Desktop& desktop, const RuleSet& rules, WindowHandle window, WindowHandle pointed) {
  PickedWindow picked;
  picked.window = window;
  // The refusal starts as Nothing, so a null handle or a window that is gone returns with that
  // reason already set.
  if (!window || !desktop.WindowExists(window)) return picked;
  using Refusal = PickedWindow::Refusal;
  if (desktop.IsOwnWindow(window)) return picked.refusal = Refusal::Own, picked;
  if (desktop.IsShellWindow(window)) return picked.refusal = Refusal::Shell, picked;
  const WindowTitle read = ReadWindowTitle(desktop, rules.Ansi(), window);
  if (!read.Judged()) return picked.refusal = Refusal::NoTitle, picked;
  picked.refusal = Refusal::None;
  const AnsiText& ansi = rules.Ansi();
  // A null pointer leaves the program empty, which is not a refusal: the title and the controls
  // are still read.
  if (const std::string* program = rules.Programs().ProgramOf(window)) picked.program = *program;
  picked.title = PickedText(read.text, ansi);
  const ChildControls controls = desktop.ReadChildControls(window);
  for (const auto& control : controls.controls) {
    if (!ShowsText(control)) continue;
    std::string shown = PickedText(ShownText(control), ansi);
    if (shown.empty()) continue;
    if (IsOfClass(control, "Button")) {
      // Buttons with the same text share one entry. With two "OK" buttons at the front, pointing
      // at either gives index 0. The index stays right because later texts are only added at the
      // end.
      auto at = std::find(picked.buttons.begin(), picked.buttons.end(), shown);
      if (at == picked.buttons.end()) at = picked.buttons.insert(at, shown);
      if (control.handle == pointed) picked.pointedButton = static_cast<int>(at - picked.buttons.begin());
    }
    // Each line of a text on its own: the condition's word is found within one line of the
    // window's text, never across a line end, which no field holds.
    const std::string whole = ShownText(control);
    // For "A\r\nB" the pieces are "A", an empty one between the two line-end characters, and "B";
    // the empty one is dropped. The min turns "not found" into the text's length, and the step
    // past it ends the loop. A button's text comes through here too, so it is listed in both
    // places.
    for (std::size_t start = 0; start <= whole.size();) {
      const std::size_t end = std::min(whole.find_first_of("\r\n", start), whole.size());
      std::string line = PickedText(whole.substr(start, end - start), ansi);
      if (!line.empty() && std::find(picked.texts.begin(), picked.texts.end(), line) == picked.texts.end())
        picked.texts.push_back(std::move(line));
      start = end + 1;
    }
  }
  return picked;
}

}  // namespace

// Line ends are removed, not replaced, so "A\r\nB" would become "AB"; a caller that wants the
// lines apart has to split them first. Erasing byte by byte is sound after the conversion, since
// these values never occur inside a multi-byte UTF-8 character.
std::string PickedText(std::string_view text, const AnsiText& ansi) {
  std::string utf8 = ansi.ToUtf8(TrimSpaces(text));
  std::erase_if(utf8, [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
  return utf8;
}

PickedWindow PickWindowAt(Desktop& desktop, const RuleSet& rules, PixelPoint point) {
  const WindowHandle pointed = desktop.WindowFromPoint(point);
  if (!pointed) return {};
  // The pointer may be over a control inside the window, so the control is passed on as well, for
  // Read to match against the buttons.
  return Read(desktop, rules, desktop.TopLevelWindowOf(pointed), pointed);
}

PickedWindow ReadPickedWindow(Desktop& desktop, const RuleSet& rules, WindowHandle window) {
  return Read(desktop, rules, window, {});
}

std::string RefusalText(PickedWindow::Refusal refusal) {
  using Refusal = PickedWindow::Refusal;
  switch (refusal) {
    case Refusal::None: return {};
    case Refusal::Nothing: return "Nessuna finestra sotto il puntatore.";
    case Refusal::Own: return "Quellix non scrive regole per le sue finestre.";
    case Refusal::Shell: return "Il desktop e la barra delle applicazioni non si chiudono mai.";
    case Refusal::NoTitle: return "Questa finestra non ha un titolo che le passate possano giudicare.";
  }
  return {};
}

}  // namespace quellix
