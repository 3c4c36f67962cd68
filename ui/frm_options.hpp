#pragma once
#include <array>

#include "app/application.hpp"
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

// The options window: the four lists by tab and the scan frequency. Edits stay in the
// window until OK; it is created at each opening and discarded when it closes.
class FrmOptions final : public Form, private ApplicationFollower {
 public:
  FrmOptions(Application& app, Form& panel);

  void SelectTab(int i);
  void TabHover(int i);
  void AddEntry(int i);
  void DeleteSelected(int i);
  // OK: writes the lists from the list boxes, reloads them, applies and stores the
  // frequency, and closes. A failure tells the user and leaves the window open.
  void ApplyOptions();

  ListBox& list(int i) { return *lists_[Slot(i)]; }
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
  void Opening();
  void ProgramEnding() override { Unload(); }

  Application& app_;
  AppServices& services_;
  Following following_;  // while the window is open
  Chrome chrome_;
  std::array<Frame*, 4> ptab_{};
  std::array<ListBox*, 4> lists_{};
  std::array<Label*, 4> add_{}, canc_{}, ltab_{};
  std::array<Shape*, 4> rtab_{};
  std::array<Label*, 3> cmd_{};
  TextBox* frec_ = nullptr;
  Image* help1_ = nullptr;
  Line* l_ = nullptr;
};

}  // namespace quellix
