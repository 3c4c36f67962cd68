#include "ui/options_list_page.hpp"

#include "ui/target_picker.hpp"

namespace quellix {
namespace {

const char* PageCaption(ListKind kind) {
  switch (kind) {
    case ListKind::EqualList: return "Chiudi tutte le finestre con titolo uguale a:";
    case ListKind::WordList: return "Chiudi tutte le finestre con titolo contente le parole:";
    case ListKind::PatternList: return "Chiudi tutte le finestre con titolo simile a:";
    default: return "NON chiudere mai le finestre con titolo uguale a:";
  }
}

// The list on the left, the buttons beside it and the hit line under them.
constexpr EntryPageLayout kLayout{
    {75, 270, 2250, 2175}, {2370, 930, 1275, 1515}, {2370, 285, 1275, 240}, {2370, 600, 1275, 240}};

}  // namespace

std::string FullListMessage(ListKind list) {
  return std::string("La lista \"") + ListCaption(list) +
         "\" è piena: ha già 32768 voci, quante il file delle liste ne può contare. Per aggiungerne una, "
         "cancellarne prima un'altra.";
}

OptionsListPage::OptionsListPage(Form& window, const TwipRect& place, ListKind kind, Application& app,
                                 OptionsTrial& trial)
    : EntryPage(window, static_cast<int>(kind), place, PageCaption(kind), kLayout), kind_(kind), app_(app),
      trial_(trial) {
  List().onSelectionChange = [this] { ShowHits(); };
  AddButton().onClick = [this] { AddEntry(); };
  DeleteButton().onClick = [this] { DeleteSelected(); };
}

void OptionsListPage::Open() {
  const auto& entries = app_.Rules().Lists()[kind_];
  const auto& ansi = app_.Views().Ansi();
  std::vector<std::string> shown;
  shown.reserve(entries.size());
  for (const auto& entry : entries) shown.push_back(kind_ == ListKind::NeverList ? entry : ansi.Lower(entry));
  List().SetItems(std::move(shown));
}

void OptionsListPage::AddEntry() {
  auto& toolkit = window_.GetToolkit();
  // The list file counts a list's entries with a 16-bit number: OK could not save one more.
  if (List().ListCount() >= static_cast<int>(kMaxListEntries))
    return toolkit.MessageBox(&window_, FullListMessage(kind_));
  const std::string answer = CleanPickedText(toolkit.InputBox(&window_, "Inserisci la striga:", "Aggiungi", ""));
  if (answer.empty()) return;
  ProposedEntry proposed = trial_.Tester().Propose(kind_, answer);
  if (!proposed.question.empty() && !toolkit.Ask(&window_, proposed.question)) return;
  trial_.Tester().Accept(std::move(proposed));
  List().AddItem(answer);
}

void OptionsListPage::DeleteSelected() {
  std::vector<int> selected = List().SelectedItems();
  if (selected.empty()) return;
  // The selected entries go from the top down, and a list keeps one entry: when every
  // entry is selected, all but the last go, and then the message says why.
  const bool all = static_cast<int>(selected.size()) == List().ListCount();
  if (all) selected.pop_back();
  List().RemoveItems(selected);
  if (!selected.empty()) onEntriesRemoved();
  ShowHits();
  if (all) window_.GetToolkit().MessageBox(&window_, kLastEntryMessage);
}

void OptionsListPage::ShowHits() {
  const std::vector<int> selected = List().SelectedItems();
  std::string line;
  if (selected.size() == 1) {
    const int entry = selected[0];
    if (kind_ == ListKind::NeverList) {
      if (static_cast<std::size_t>(entry) < trial_.Tester().Edited()[kind_].size())
        line = SparedText(WindowsSpared(trial_.Tester().OpenWindows(), entry));
    } else {
      // The entry's list as it stands in the window (the hits of an entry that repeats an
      // earlier one go to the earlier one); the other lists play no part.
      ListContents contents;
      for (auto& other : contents) other.emplace_back();
      contents[static_cast<std::size_t>(kind_)] = List().Items();
      line = HitsText(trial_.Counter().Hits(FilterLists(std::move(contents)), kind_, entry, app_.History().Records()));
    }
  }
  Hits().SetCaption(line);
}

}  // namespace quellix
