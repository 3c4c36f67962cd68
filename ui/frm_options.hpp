#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/entry_hits.hpp"
#include "app/rule_tester.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/shape.hpp"
#include "ui/chrome.hpp"

namespace quellix {

inline constexpr const char* kLastEntryMessage =
    "Impossibile eliminare l'unico elemento di questa lista: tutte le liste devono avere almeno un elemento.";
inline constexpr const char* kFrequencyMessage =
    "La frequenza di aggiornamento deve essere un numero da 1 a 1000 al secondo; un numero con i decimali "
    "viene arrotondato all'intero più vicino. Le liste sono state salvate; la frequenza non è stata cambiata.";

// The questions of "Aggiungi" on the page "Programmi" (UTF-8).
inline constexpr const char* kProgramNamePrompt =
    "Il nome del programma, senza cartella (per esempio updater.exe; * e ? valgono come in \"Simile a\"):";
std::string ProgramActionQuestion(const std::string& program);
inline constexpr const char* kConditionListPrompt =
    "Solo le finestre con un certo titolo? Scrivi \"Uguale a\", \"Con la parola\" o \"Simile a\"; lascia vuoto "
    "per tutte le sue finestre visibili:";
std::string ConditionTextPrompt(ListKind list);
inline constexpr const char* kUnknownConditionMessage =
    "La condizione sul titolo va scritta come una delle liste: \"Uguale a\", \"Con la parola\" o \"Simile a\". "
    "La regola non è stata aggiunta.";

// "Aggiungi" on a list that holds as many entries as the list file can count.
std::string FullListMessage(ListKind list);
// A window of the tester's list, in the code page as list box items are: its verdict in
// short ("Chiusa da «Uguale a»: ", "Mai chiusa: ", "Lasciata stare: ") and its title on one
// line, cut when long.
std::string OpenWindowLine(const JudgedWindow& window, const AnsiText& ansi);
// A line of the program file as the page "Programmi" lists it (UTF-8): "Mai: keepass.exe",
// "Chiudi: updater.exe, Con la parola: aggiornamento", and a line kept but not used with
// its number and its reason.
std::string ProgramLineText(const ProgramLine& line, int number);
// A title condition as the user types it on the page "Programmi": a list's caption, without
// regard to case; nothing for any other text.
std::optional<ListKind> ConditionListOfCaption(std::string_view caption);

// The options window: the four lists by tab and the scan frequency; "Prova", where the
// lists and the rules by program as they stand in the window are tried before they act; and
// "Programmi", the rules by program. The tabs lie in two rows, the four lists in one and
// "Prova" and "Programmi" in the other; as in the system's own tab strips, the row of the
// selected tab lies against the page. Edits stay in the window until OK, which saves the
// lists and the rules by program in one transaction; it is created at each opening and
// discarded when it closes.
class FrmOptions final : public Form {
 public:
  static constexpr int kListPages = 4;
  static constexpr int kTestPage = 4;      // "Prova"
  static constexpr int kProgramsPage = 5;  // "Programmi"
  static constexpr int kTabCount = 6;

  FrmOptions(Application& app, Form& panel);

  void SelectTab(int i);
  void TabHover(int i);
  // Asks first when the entry would close too much; a no leaves it out. On the page
  // "Programmi": the program's name, "chiudi" or "mai", then for "chiudi" an optional title
  // condition (a list's caption, then its text).
  void AddEntry(int i);
  void DeleteSelected(int i);
  // OK: writes the lists from the list boxes, reloads them, applies and stores the
  // frequency, and closes. A failure tells the user and leaves the window open.
  void ApplyOptions();

  // "Prova": the verdict on the typed title, the open windows read and judged again, and
  // the chosen window's title put into the tester. Nothing is asked to close.
  void ShowVerdict();
  void RefreshWindows();
  void WindowChosen();
  // The hit line of page i: what its one selected entry has closed, or spares.
  void ShowHits(int i);

  ListBox& list(int i) { return *lists_[Slot(i)]; }
  Label& hits(int i) { return *hits_[Slot(i)]; }
  TextBox& TesterTitle() { return *testerTitle_; }
  TextBox& TesterProgram() { return *testerProgram_; }
  Label& Verdict() { return *verdict_; }
  ListBox& OpenWindows() { return *openWindows_; }
  Label& RefreshButton() { return *refresh_; }
  Shape& TabShape(int i) { return *tabShapes_[Slot(i)]; }
  Label& TabCaption(int i) { return *tabCaptions_[Slot(i)]; }
  Frame& TabPage(int i) { return *tabPages_[Slot(i)]; }
  Label& AddButton(int i) { return *addButtons_[Slot(i)]; }
  Label& DeleteButton(int i) { return *deleteButtons_[Slot(i)]; }
  Label& Cmd(int i) { return *cmd_[Slot(i)]; }
  Image& Help(int i) { return i == 0 ? *chrome_.help : *help1_; }
  TextBox& FrequencyBox() { return *frequency_; }
  Line& SelectedTabGap() { return *selectedTabGap_; }
  const Chrome& GetChrome() const { return chrome_; }

 private:
  static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
  void BuildControls();
  void BuildListPage(Frame& page, int i);
  void BuildTestPage(Frame& page);
  void PlaceTabRows(int selected);
  void Opening();
  void AddProgramRule();
  void FillPrograms();
  // After a change of editedPrograms_: each item's line found again, the tester told.
  void ProgramsChanged();
  // The page's buttons go dark when the pointer leaves them for the page or the form.
  void DarkenPageButtons();
  void PlaceTabGap();
  ListContents EditedContents() const;
  // The edited lists made ready, and the log file read, the first time they are needed:
  // a window that is opened to change the frequency pays for neither.
  RuleTester& Tester();
  const HitCounter& Counter();

  Application& app_;
  ViewServices& views_;
  Subscription ending_;  // while the window is open
  Chrome chrome_;
  // By page; the page "Prova" has none of the list pages' controls.
  std::array<Frame*, kTabCount> tabPages_{};
  std::array<ListBox*, kTabCount> lists_{};
  std::array<Label*, kTabCount> addButtons_{}, deleteButtons_{}, hits_{};
  std::array<Label*, kTabCount> tabCaptions_{};
  std::array<Shape*, kTabCount> tabShapes_{};
  std::array<Label*, 3> cmd_{};
  TextBox* frequency_ = nullptr;
  Image* help1_ = nullptr;
  Line* selectedTabGap_ = nullptr;
  TextBox* testerTitle_ = nullptr;
  TextBox* testerProgram_ = nullptr;
  Label* verdict_ = nullptr;
  ListBox* openWindows_ = nullptr;
  Label* refresh_ = nullptr;

  std::optional<RuleTester> tester_;
  std::optional<HitCounter> counter_;
  std::vector<std::string> windowTexts_;  // the title of each line of finestre, as read
  std::vector<std::string> windowPrograms_;  // and its program (UTF-8)
  ProgramLines editedPrograms_;
  std::vector<std::size_t> programLineOf_;  // the line of editedPrograms_ of each item of the page "Programmi"
};

}  // namespace quellix
