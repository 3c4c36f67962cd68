#pragma once
#include <string>

#include "engine/filter_lists.hpp"
#include "ui/options_page.hpp"

namespace quellix {

inline constexpr const char* kLastEntryMessage =
    "Impossibile eliminare l'unico elemento di questa lista: tutte le liste devono avere almeno un elemento.";
// "Aggiungi" on a list that holds as many entries as the list file can count.
std::string FullListMessage(ListKind list);

// The page of one list, on the tab of the list's number: its entries (the first three
// lists' as a pass compares them, in lower case), "Aggiungi" (asked first when the entry
// would close too much), "Cancella" (a list keeps one entry) and the selected entry's hits.
class OptionsListPage final : public EntryPage {
 public:
  OptionsListPage(Form& window, const TwipRect& place, ListKind kind, Application& app, OptionsTrial& trial);

  // At each opening: the list as the rule book holds it.
  void Open();
  void AddEntry();
  void DeleteSelected();
  // What the one selected entry has closed, or spares.
  void ShowHits();

  // Entries went: the window gives the tester the lists anew.
  Callback<void()> onEntriesRemoved;

 private:
  ListKind kind_;
  Application& app_;
  OptionsTrial& trial_;
};

}  // namespace quellix
