#pragma once
#include <string>
#include <vector>

#include "ui/options_page.hpp"

namespace quellix {

// A window of the tester's list, in the code page as list box items are: its verdict in
// short ("Chiusa da «Uguale a»: ", "Mai chiusa: ", "Lasciata stare: ") and its title on one
// line, cut when long.
std::string OpenWindowLine(const JudgedWindow& window, const AnsiText& ansi);

// The page "Prova", where the lists and the rules by program as they stand in the window
// are tried before they act: the verdict on a typed title beside a typed program at each
// keystroke, and the open windows judged, a chosen one's title and program put into the
// tester. Nothing is asked to close.
class OptionsTesterPage final : public OptionsPage {
 public:
  OptionsTesterPage(Form& window, int tab, const TwipRect& place, Application& app, OptionsTrial& trial);

  TextBox& Title() const { return title_; }
  TextBox& Program() const { return program_; }
  Label& Verdict() const { return verdict_; }
  ListBox& OpenWindows() const { return openWindows_; }
  Label& RefreshButton() const { return refresh_; }

  void ShowVerdict();
  // The open windows read and judged again; each time the page is shown too.
  void RefreshWindows();
  void WindowChosen();
  void DarkenButtons();

 private:
  // In drawing order, the topmost first.
  Label& caption_;
  TextBox& title_;
  // Beside the title, the program whose window it would be: empty for a window whose
  // program is not known.
  Label& programCaption_;
  TextBox& program_;
  Label& verdict_;
  // The button lies above its caption, which may reach under it in a wide font.
  Label& refresh_;
  Label& windowsCaption_;
  ListBox& openWindows_;
  ViewServices& views_;
  OptionsTrial& trial_;
  std::vector<std::string> windowTexts_;     // the title of each line of finestre, as read
  std::vector<std::string> windowPrograms_;  // and its program (UTF-8)
};

}  // namespace quellix
