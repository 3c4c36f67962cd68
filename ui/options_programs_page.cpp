#include "ui/options_programs_page.hpp"

#include <algorithm>
#include <cctype>

#include "engine/text_convert.hpp"

namespace quellix {
namespace {

// A rule by program reads as a sentence: the page gives the list the whole width, the
// buttons above it and the hit line under it.
constexpr EntryPageLayout kLayout{
    {75, 600, 3570, 1575}, {75, 2235, 3570, 255}, {75, 285, 1275, 240}, {1425, 285, 1275, 240}};

}  // namespace

std::string ProgramActionQuestion(const std::string& program) {
  return "Chiudere le finestre di \"" + program + "\"?\n\nSì: una regola \"Chiudi\", per tutte le sue finestre "
         "visibili o solo per quelle con un certo titolo.\nNo: una regola \"Mai\": le sue finestre non vengono mai "
         "chiuse, qualunque cosa dicano le liste.";
}

std::string ConditionTextPrompt(ListKind list) {
  return std::string("Il testo per \"") + ListCaption(list) + "\", come nelle liste:";
}

std::string ProgramLineText(const ProgramLine& line, int number) {
  if (line.InUse()) return ProgramRuleListText(*line.rule);
  const std::string reason = ProgramLineFaultText(line.fault);
  if (line.rule) return ProgramRuleListText(*line.rule) + " (non usata: " + reason + ")";
  std::string text = "Riga " + IntegerText(number) + " non usata (" + reason + ")";
  // A damaged line's bytes are no text to show.
  if (!IsDamage(line.fault)) text += ": " + OneLineUtf8Text(line.text, kShownTitle);
  return text;
}

std::optional<ListKind> ConditionListOfCaption(std::string_view caption) {
  const std::string_view trimmed = TrimSpaces(caption);
  for (const ListKind kind : {ListKind::EqualList, ListKind::WordList, ListKind::PatternList}) {
    const std::string_view name = ListCaption(kind);
    if (std::equal(trimmed.begin(), trimmed.end(), name.begin(), name.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return kind;
  }
  return std::nullopt;
}

OptionsProgramsPage::OptionsProgramsPage(Form& window, int tab, const TwipRect& place, Application& app,
                                         OptionsTrial& trial)
    : EntryPage(window, tab, place, "Regole per programma, nell'ordine del file:", kLayout), app_(app),
      trial_(trial) {
  List().onSelectionChange = [this] { ShowHits(); };
  AddButton().onClick = [this] { AddRule(); };
  DeleteButton().onClick = [this] { DeleteSelected(); };
}

void OptionsProgramsPage::Open() {
  lines_ = ProgramLines(app_.Rules().Programs());  // made and moved: no copy-assignment of the lines
  std::vector<std::string> items;
  for (std::size_t k = 0; k < lines_.size(); ++k)
    if (!lines_[k].IsComment())
      items.push_back(app_.Views().Ansi().FromUtf8(ProgramLineText(lines_[k], static_cast<int>(k) + 1)));
  List().SetItems(std::move(items));
  LinesChanged();
}

void OptionsProgramsPage::LinesChanged() {
  lineOfItem_.clear();
  for (std::size_t k = 0; k < lines_.size(); ++k)
    if (!lines_[k].IsComment()) lineOfItem_.push_back(k);  // comments are the file's, not rules
  if (RuleTester* tester = trial_.MadeTester()) tester->SetEditedPrograms(lines_);
}

void OptionsProgramsPage::AddRule() {
  if (const std::optional<ProgramRule> rule = AskNewRule()) AppendRule(*rule);
}

std::optional<ProgramRule> OptionsProgramsPage::AskNewRule() {
  auto& toolkit = window_.GetToolkit();
  const auto& ansi = app_.Views().Ansi();
  // The input boxes answer in the code page; the program file is UTF-8.
  const std::string program(TrimSpaces(ansi.ToUtf8(toolkit.InputBox(&window_, kProgramNamePrompt, "Aggiungi", ""))));
  if (program.empty()) return std::nullopt;
  ProgramRule rule{ProgramAction::Never, program, std::nullopt, {}};
  if (toolkit.Ask(&window_, ProgramActionQuestion(program))) {
    rule.action = ProgramAction::Close;
    const std::string caption = ansi.ToUtf8(toolkit.InputBox(&window_, kConditionListPrompt, "Aggiungi", ""));
    if (!TrimSpaces(caption).empty()) {
      const auto kind = ConditionListOfCaption(caption);
      if (!kind) {
        toolkit.MessageBox(&window_, kUnknownConditionMessage);
        return std::nullopt;
      }
      const std::string text = ansi.ToUtf8(toolkit.InputBox(&window_, ConditionTextPrompt(*kind), "Aggiungi", ""));
      if (text.empty()) return std::nullopt;
      rule.condition = TitleCondition{*kind, text};
    }
  }
  return rule;
}

void OptionsProgramsPage::AppendRule(const ProgramRule& rule) {
  auto& toolkit = window_.GetToolkit();
  ProgramLine line = ProgramLineOf(rule);
  if (!line.InUse())
    return toolkit.MessageBox(&window_, "La regola \"" + ProgramRuleListText(rule) + "\" non verrebbe usata: " +
                                            ProgramLineFaultText(line.fault) + ".");
  ProposedProgramRule proposed = trial_.Tester().ProposeProgramRule(rule);
  if (!proposed.question.empty() && !toolkit.Ask(&window_, proposed.question)) return;
  std::string item = app_.Views().Ansi().FromUtf8(ProgramLineText(line, static_cast<int>(lines_.size()) + 1));
  lines_.push_back(std::move(line));
  List().AddItem(std::move(item));
  LinesChanged();
}

std::optional<std::size_t> OptionsProgramsPage::SelectedLine() const {
  const std::vector<int> selected = List().SelectedItems();
  if (selected.size() != 1 || static_cast<std::size_t>(selected[0]) >= lineOfItem_.size()) return std::nullopt;
  return lineOfItem_[static_cast<std::size_t>(selected[0])];
}

void OptionsProgramsPage::DeleteSelected() {
  const std::vector<int> selected = List().SelectedItems();
  if (selected.empty()) return;
  // From the bottom up, so that the lines above keep their places.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (static_cast<std::size_t>(*it) < lineOfItem_.size())
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(lineOfItem_[static_cast<std::size_t>(*it)]));
  List().RemoveItems(selected);
  LinesChanged();
  ShowHits();
}

void OptionsProgramsPage::ShowHits() {
  std::string text;
  if (const std::optional<std::size_t> at = SelectedLine()) {
    const ProgramLine& line = lines_[*at];
    if (!line.InUse())
      text = std::string("Non usata: ") + ProgramLineFaultText(line.fault) + ".";
    else if (line.rule->action == ProgramAction::Never)
      text = SparedText(WindowsSparedByProgram(trial_.Tester().OpenWindows(), static_cast<int>(*at)));
    else
      text = HitsText(trial_.Counter().ProgramRuleHits(lines_, static_cast<int>(*at), app_.History().Records()),
                      line.rule->action);
  }
  Hits().SetCaption(text);
}

}  // namespace quellix
