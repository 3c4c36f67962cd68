/*
 * Shows what the rules under edit would do, both to a typed title and program and to the windows
 * now open. Each verdict comes from the tester held by the trial, which is made at the first
 * request. A refresh fills the list and two vectors in the same order, so a chosen line's index
 * leads back to its window's title and program. Those go into the text boxes and are judged like
 * typed text.
 */
#include "ui/options_tester_page.hpp"

#include "engine/close_log.hpp"
#include "engine/text_convert.hpp"
#include "ui/chrome.hpp"
#include "ui/colours.hpp"

namespace quellix {
// Composes in UTF-8 and converts to the code page once, at the return. A condemned window whose
// rule presses a missing button "Chiudi" starts with "Premerebbe «Chiudi» (pulsante non trovato):
// ", then come its title and program.
std::string OpenWindowLine(const JudgedWindow& window, const AnsiText& ansi) {
  std::string shown;
  switch (window.verdict.kind) {
    case TitleVerdict::Kind::Condemned:
      // The rule is followed only in this case; the other verdicts never touch the pointer.
      switch (window.verdict.rule->Action()) {
        case WindowAction::Press:
          shown = "Premerebbe «" + OneLineUtf8Text(window.button, kShownTitle) + "»";
          if (window.buttonState == ButtonState::Missing) shown += " (pulsante non trovato)";
          if (window.buttonState == ButtonState::NotReady) shown += " (pulsante non ancora attivo)";
          break;
        case WindowAction::Minimize: shown = "Ridurrebbe a icona"; break;
        default: shown = std::string("Chiusa da «") + RuleCaption(*window.verdict.rule) + "»"; break;
      }
      shown += ": ";
      break;
    case TitleVerdict::Kind::Spared: shown = "Mai chiusa: "; break;
    default: shown = "Lasciata stare: "; break;
  }
  shown += OneLineText(window.text, ansi, kShownTitle);
  if (!window.program.empty()) shown += " · " + window.program;
  return ansi.FromUtf8(shown);
}

OptionsTesterPage::OptionsTesterPage(Form& window, int tab, const TwipRect& place, Application& app,
                                     OptionsTrial& trial)
    : OptionsPage(window, tab, place),
      caption_(AddPageCaption(tab, "Prova un titolo con le liste di questa finestra:")),
      title_(page_.Add<TextBox>("titolo")),
      programCaption_(StyleCaption(page_.Add<Label>("Label5"), "Nel programma:", {0, 585})),
      program_(page_.Add<TextBox>("programma")),
      verdict_(page_.Add<Label>("verdetto")),
      refresh_(StyleLabelButton(page_.Add<Label>("Aggiorna"), "Aggiorna", {2760, 1455, 885, 240}, Alignment::Center,
                                Pointer::Arrow)),
      windowsCaption_(StyleCaption(page_.Add<Label>("Label4"), "Finestre aperte (nessuna è chiusa):", {0, 1485})),
      openWindows_(page_.Add<ListBox>("finestre")),
      views_(app.Views()),
      trial_(trial) {
  title_.Move({75, 270, 3570, 240});
  title_.SetBackColour(colours::kLit);
  title_.onChange = [this] { ShowVerdict(); };
  program_.Move({1245, 555, 2400, 240});
  program_.SetBackColour(colours::kLit);
  program_.onChange = [this] { ShowVerdict(); };
  verdict_.Move({75, 855, 3570, 585});  // three lines: a long entry is named in full
  refresh_.onClick = [this] { RefreshWindows(); };
  refresh_.onMouseMove = [this](const MouseEvent&) { SetLit(refresh_, true); };
  openWindows_.Move({75, 1740, 3570, 705});
  openWindows_.SetBackColour(colours::kLit);
  openWindows_.onSelectionChange = [this] { WindowChosen(); };
  // The refresh button is left out, since its own handler lights it under the pointer.
  for (Control* c : std::initializer_list<Control*>{&title_, &program_, &verdict_, &openWindows_}) PutsOutButtons(*c);
}

void OptionsTesterPage::ShowVerdict() {
  verdict_.SetCaption(trial_.Tester().VerdictOf(title_.Text(), program_.Text()));
}

void OptionsTesterPage::RefreshWindows() {
  const std::vector<JudgedWindow> windows = trial_.Tester().OpenWindows();
  std::vector<std::string> lines;
  lines.reserve(windows.size());
  // Emptied and refilled together with the list's lines: WindowChosen relies on one index fitting
  // all three.
  windowTexts_.clear();
  windowTexts_.reserve(windows.size());
  windowPrograms_.clear();
  windowPrograms_.reserve(windows.size());
  for (const auto& window : windows) {
    lines.push_back(OpenWindowLine(window, views_.Ansi()));
    windowTexts_.push_back(window.text);
    windowPrograms_.push_back(window.program);
  }
  openWindows_.SetItems(std::move(lines));
  ShowVerdict();  // the lists may have changed since the title was typed
}

void OptionsTesterPage::WindowChosen() {
  const std::vector<int> chosen = openWindows_.SelectedItems();
  // With three windows read, only a single selection of 0, 1 or 2 passes; otherwise the typed text
  // stays.
  if (chosen.size() != 1 || static_cast<std::size_t>(chosen[0]) >= windowTexts_.size()) return;
  const auto at = static_cast<std::size_t>(chosen[0]);
  // The title was kept in the code page and needs converting; the program is already UTF-8.
  title_.SetText(views_.Ansi().ToUtf8(windowTexts_[at]));
  program_.SetText(windowPrograms_[at]);
  // Judged once both boxes are set, so the verdict left showing pairs the new title with its own
  // program.
  ShowVerdict();
}

void OptionsTesterPage::DarkenButtons() { SetLit(refresh_, false); }

}  // namespace quellix
