#pragma once
#include <array>
#include <cstddef>

#include "app/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/shape.hpp"
#include "ui/chrome.hpp"
#include "ui/options_list_page.hpp"
#include "ui/options_page.hpp"
#include "ui/options_programs_page.hpp"
#include "ui/options_tester_page.hpp"

namespace quellix {

inline constexpr const char* kFrequencyMessage =
    "La frequenza di aggiornamento deve essere un numero da 1 a 1000 al secondo; un numero con i decimali "
    "viene arrotondato all'intero più vicino. Le liste sono state salvate; la frequenza non è stata cambiata.";

// The options window: the tabs over six pages, the scan frequency, OK and Annulla. The
// pages are the four lists' (one class, once for each list), "Prova", where the lists and
// the rules by program as they stand in the window are tried before they act, and
// "Programmi", the rules by program. The tabs lie in two rows, the four lists in one and
// "Prova" and "Programmi" in the other; as in the system's own tab strips, the row of the
// selected tab lies against the page. Edits stay in the pages until OK, which saves the
// lists and the rules by program in one transaction; the window is created at each opening
// and discarded when it closes. Its controls are named by the tab's index ("list", 0 to 3
// and 5), as the end-to-end probes ask them.
class FrmOptions final : public Form {
 public:
  static constexpr int kListPages = 4;
  static constexpr int kTestPage = 4;      // "Prova"
  static constexpr int kProgramsPage = 5;  // "Programmi"
  static constexpr int kTabCount = 6;

  FrmOptions(Application& app, Form& panel);

  void SelectTab(int i);
  void TabHover(int i);
  // OK: writes the lists and the rules by program from the pages, reloads them, applies and
  // stores the frequency, and closes. A failure tells the user and leaves the window open.
  void ApplyOptions();

  OptionsListPage& ListPage(int i) { return listPages_[Slot(i)]; }
  OptionsTesterPage& TestPage() { return testPage_; }
  OptionsProgramsPage& ProgramsPage() { return programsPage_; }

  // The controls of tab i.
  ListBox& list(int i) { return Entries(i).List(); }
  Label& hits(int i) { return Entries(i).Hits(); }
  Label& AddButton(int i) { return Entries(i).AddButton(); }
  Label& DeleteButton(int i) { return Entries(i).DeleteButton(); }
  Frame& TabPage(int i) { return Page(i).Page(); }
  Shape& TabShape(int i) { return *tabShapes_[Slot(i)]; }
  Label& TabCaption(int i) { return *tabCaptions_[Slot(i)]; }
  // The page "Prova"'s.
  TextBox& TesterTitle() { return testPage_.Title(); }
  TextBox& TesterProgram() { return testPage_.Program(); }
  Label& Verdict() { return testPage_.Verdict(); }
  ListBox& OpenWindows() { return testPage_.OpenWindows(); }
  Label& RefreshButton() { return testPage_.RefreshButton(); }
  // The window's own.
  Label& Cmd(int i) { return *cmd_[Slot(i)]; }
  Image& Help(int i) { return i == 0 ? *chrome_.help : *help1_; }
  TextBox& FrequencyBox() { return *frequency_; }
  Line& SelectedTabGap() { return *selectedTabGap_; }
  const Chrome& GetChrome() const { return chrome_; }

 private:
  static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
  OptionsPage& Page(int i);
  // The page of a list, or "Programmi".
  EntryPage& Entries(int i);
  Chrome BuildChrome();
  void BuildControls();
  void PlaceTabRows(int selected);
  void Opening();
  // The pages' buttons go dark when the pointer leaves them for a page or the window.
  void DarkenPageButtons();
  void PlaceTabGap();
  ListContents EditedContents() const;

  Application& app_;
  ViewServices& views_;
  Subscription ending_;  // while the window is open
  // In the window's drawing order, the topmost first: the chrome, then the pages by tab.
  Chrome chrome_;
  OptionsTrial trial_;
  std::array<OptionsListPage, kListPages> listPages_;
  OptionsTesterPage testPage_;
  OptionsProgramsPage programsPage_;
  std::array<Label*, kTabCount> tabCaptions_{};
  std::array<Shape*, kTabCount> tabShapes_{};
  std::array<Label*, 3> cmd_{};
  TextBox* frequency_ = nullptr;
  Image* help1_ = nullptr;
  Line* selectedTabGap_ = nullptr;
};

}  // namespace quellix
