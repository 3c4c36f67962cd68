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
class FrmOptions final : public Form, private ApplicationFollower {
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
  TextBox& titolo() { return *titolo_; }
  Label& verdetto() { return *verdetto_; }
  ListBox& finestre() { return *finestre_; }
  Label& Aggiorna() { return *aggiorna_; }
  Shape& RTab(int i) { return *rtab_[Slot(i)]; }
  Label& LTab(int i) { return *ltab_[Slot(i)]; }
  Frame& PTab(int i) { return *ptab_[Slot(i)]; }
  Label& Add_(int i) { return *add_[Slot(i)]; }
  Label& Canc(int i) { return *canc_[Slot(i)]; }
  Label& Cmd(int i) { return *cmd_[Slot(i)]; }
  Image& Help(int i) { return i == 0 ? *chrome_.help : *help1_; }
  TextBox& frec() { return *frec_; }
  Line& L() { return *l_; }
  const Chrome& GetChrome() const { return chrome_; }

 private:
  static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
  void BuildControls();
  void BuildTestPage(Frame& page);
  void Opening();
  void PlaceTabGap();
  void ProgramEnding() override { Unload(); }
  ListContents EditedContents() const;
  // The edited lists made ready, and the log file read, the first time they are needed:
  // a window that is opened to change the frequency pays for neither.
  RuleTester& Tester();
  const HitCounter& Counter();

  Application& app_;
  AppServices& services_;
  Following following_;  // while the window is open
  Chrome chrome_;
  std::array<Frame*, 5> ptab_{};
  std::array<ListBox*, 4> lists_{};
  std::array<Label*, 4> add_{}, canc_{}, hits_{};
  std::array<Label*, 5> ltab_{};
  std::array<Shape*, 5> rtab_{};
  std::array<Label*, 3> cmd_{};
  TextBox* frec_ = nullptr;
  Image* help1_ = nullptr;
  Line* l_ = nullptr;
  TextBox* titolo_ = nullptr;
  Label* verdetto_ = nullptr;
  ListBox* finestre_ = nullptr;
  Label* aggiorna_ = nullptr;

  std::optional<RuleTester> tester_;
  std::optional<HitCounter> counter_;
  std::vector<std::string> windowTexts_;  // the title of each line of finestre, as read
};

}  // namespace quellix
