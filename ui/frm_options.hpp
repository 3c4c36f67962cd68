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

// "Aggiungi" on a list that holds as many entries as the list file can count.
std::string FullListMessage(ListKind list);
// A window of the tester's list, in the code page as list box items are: its verdict in
// short ("Chiusa da «Uguale a»: ", "Mai chiusa: ", "Lasciata stare: ") and its title on one
// line, cut when long.
std::string OpenWindowLine(const JudgedWindow& window, const AnsiText& ansi);

// The options window: the four lists by tab and the scan frequency, and a fifth tab,
// "Prova", where the lists as they stand in the window are tried before they act. Edits
// stay in the window until OK; it is created at each opening and discarded when it closes.
class FrmOptions final : public Form {
 public:
  static constexpr int kListPages = 4;
  static constexpr int kTestPage = 4;  // "Prova"

  FrmOptions(Application& app, Form& panel);

  void SelectTab(int i);
  void TabHover(int i);
  // Asks first when the entry would close too much; a no leaves it out.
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
  void BuildTestPage(Frame& page);
  void Opening();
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
  std::array<Frame*, 5> tabPages_{};
  std::array<ListBox*, 4> lists_{};
  std::array<Label*, 4> addButtons_{}, deleteButtons_{}, hits_{};
  std::array<Label*, 5> tabCaptions_{};
  std::array<Shape*, 5> tabShapes_{};
  std::array<Label*, 3> cmd_{};
  TextBox* frequency_ = nullptr;
  Image* help1_ = nullptr;
  Line* selectedTabGap_ = nullptr;
  TextBox* testerTitle_ = nullptr;
  Label* verdict_ = nullptr;
  ListBox* openWindows_ = nullptr;
  Label* refresh_ = nullptr;

  std::optional<RuleTester> tester_;
  std::optional<HitCounter> counter_;
  std::vector<std::string> windowTexts_;  // the title of each line of finestre, as read
};

}  // namespace quellix
