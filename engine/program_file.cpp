#include "engine/program_file.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/program_name_match.hpp"
#include "engine/text_convert.hpp"

namespace quellix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNeverWord = "mai";
constexpr std::string_view kCloseWord = "chiudi";
constexpr std::string_view kPressWord = "premi";
constexpr std::string_view kMinimizeWord = "riduci";

struct Verb {
  std::string_view word;
  ProgramAction action;
};
constexpr std::array<Verb, 4> kVerbs{{{kNeverWord, ProgramAction::Never},
                                      {kCloseWord, ProgramAction::Close},
                                      {kPressWord, ProgramAction::Press},
                                      {kMinimizeWord, ProgramAction::Minimize}}};

std::string_view VerbWord(ProgramAction action) {
  for (const auto& verb : kVerbs)
    if (verb.action == action) return verb.word;
  return kNeverWord;
}

// The conditions in the order that a rule may name them.
const std::array<TitleCondition, 4> kConditions{TitleCondition{ListKind::EqualList, {}},
                                                TitleCondition{ListKind::WordList, {}},
                                                TitleCondition{ListKind::PatternList, {}}, WindowTextCondition({})};

// The words of the file are ASCII: compared without regard to case letter by letter.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// A rule has at most five fields ("premi"); a sixth one is all that it takes to tell that
// there are too many.
struct Fields {
  std::array<std::string_view, 6> at;
  std::size_t size = 0;
};
Fields SplitAtTabs(std::string_view text) {
  Fields fields;
  for (std::size_t from = 0; fields.size < fields.at.size();) {
    const auto tab = text.find('\t', from);
    fields.at[fields.size++] = text.substr(from, tab == text.npos ? text.npos : tab - from);
    if (tab == text.npos) break;
    from = tab + 1;
  }
  return fields;
}

ProgramLine Kept(std::string_view text, ProgramLineFault fault, std::optional<ProgramRule> rule = std::nullopt) {
  return {std::string(text), std::move(rule), fault};
}

}  // namespace

ProgramLine ParseProgramLine(std::string_view text) {
  using Fault = ProgramLineFault;
  if (text.size() >= kLongestProgramLine) return Kept(text, Fault::TooLong);
  if (text.find('\0') != text.npos) return Kept(text, Fault::HoldsNul);
  if (!IsWellFormedUtf8(text)) return Kept(text, Fault::NotUtf8);
  // A line of blanks only is as empty as it looks.
  if (text.find_first_not_of(" \t") == text.npos || text.front() == ';') return Kept(text, Fault::None);

  const Fields split = SplitAtTabs(text);
  const auto& fields = split.at;
  const std::string_view word = TrimSpaces(fields[0]);
  const auto verb = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const Verb& v) { return SameWord(word, v.word); });
  if (verb == kVerbs.end()) return Kept(text, Fault::UnknownAction);
  ProgramRule rule;
  rule.action = verb->action;
  const bool press = rule.action == ProgramAction::Press;
  if (split.size < 2 || TrimSpaces(fields[1]).empty()) return Kept(text, Fault::NoProgram);
  rule.program = std::string(TrimSpaces(fields[1]));
  if (rule.program.find_first_of("\\/:") != std::string::npos) return Kept(text, Fault::ProgramHasFolder);
  if (split.size > (press ? 5u : 4u)) return Kept(text, Fault::TooManyFields);
  if (press && split.size < 3) return Kept(text, Fault::PressWithoutCondition);
  if (split.size > 2) {
    const std::string_view caption = TrimSpaces(fields[2]);
    const auto known = std::find_if(kConditions.begin(), kConditions.end(), [&](const TitleCondition& condition) {
      return SameWord(caption, ConditionCaption(condition));
    });
    if (known == kConditions.end()) return Kept(text, Fault::UnknownCondition);
    if (split.size < 4 || fields[3].empty()) return Kept(text, Fault::ConditionWithoutText);
    rule.condition = *known;
    rule.condition->text = std::string(fields[3]);
  }
  if (press) {
    if (split.size < 5 || TrimSpaces(fields[4]).empty()) return Kept(text, Fault::NoButton);
    rule.button = std::string(TrimSpaces(fields[4]));
  }
  const ProgramNamePattern program(rule.program);
  // A window of the system's programs answers the system's own questions (consent,
  // credentials): no rule presses there. A wildcard line is used, and the decision passes
  // over those programs.
  if (press && !program.HasWildcard() && MatchesShellProgram(program))
    return Kept(text, Fault::PressShellProgram, std::move(rule));
  const bool actsUnconditionally = rule.action == ProgramAction::Close || rule.action == ProgramAction::Minimize;
  if (actsUnconditionally && !rule.condition && MatchesShellProgram(program))
    return Kept(text, Fault::ShellProgram, std::move(rule));
  return {std::string(text), std::move(rule), Fault::None};
}

ProgramLines ParseProgramFile(std::string_view bytes) {
  // An editor may have put the mark twice; left in the first line, it would be taken for
  // the mark when the line is written back and read again.
  while (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  ProgramLines lines;
  while (!bytes.empty()) {
    const auto lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    bytes.remove_prefix(lf == bytes.npos ? bytes.size() : lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(ParseProgramLine(line));
  }
  return lines;
}

ProgramLine ProgramLineOf(const ProgramRule& rule) {
  const auto field = [](std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
  };
  std::string text(VerbWord(rule.action));
  (text += '\t') += field(rule.program);
  if (rule.condition) {
    ((text += '\t') += ConditionCaption(*rule.condition)) += '\t';
    text += field(rule.condition->text);
  }
  if (rule.action == ProgramAction::Press) (text += '\t') += field(rule.button);
  return ParseProgramLine(text);
}

RuleFileText FormatProgramFile(const ProgramLines& lines) {
  RuleFileText out;
  std::size_t size = 0;
  for (const auto& line : lines) size += line.text.size() + 2;
  out.bytes.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.find('\n') != std::string::npos) {
      RuleFileError e;
      e.kind = RuleFileError::Kind::LineHasBreak;
      e.of = RuleFile::Programs;
      e.line = static_cast<int>(i) + 1;
      return {{}, std::move(e)};
    }
    (out.bytes += lines[i].text) += "\r\n";
  }
  return out;
}

const char* ProgramLineFaultText(ProgramLineFault fault) {
  using Fault = ProgramLineFault;
  switch (fault) {
    case Fault::None: return "";
    case Fault::TooLong: return "è lunga 64 KiB o più";
    case Fault::HoldsNul: return "contiene un carattere nullo";
    case Fault::NotUtf8: return "non è testo UTF-8";
    case Fault::UnknownAction: return "la prima parola non è «mai», «chiudi», «premi» né «riduci»";
    case Fault::NoProgram: return "manca il programma";
    case Fault::ProgramHasFolder: return "il programma va scritto senza cartella, come nome di file";
    case Fault::UnknownCondition:
      return "la condizione non è «Uguale a», «Con la parola», «Simile a» né «Con il testo»";
    case Fault::ConditionWithoutText: return "la condizione non ha il testo";
    case Fault::TooManyFields: return "ha più di quattro campi (cinque per «premi»)";
    case Fault::ShellProgram:
      return "«chiudi» e «riduci» senza condizione non valgono per i programmi del sistema e per Quellix stesso";
    case Fault::PressWithoutCondition: return "una regola «premi» vuole una condizione prima del pulsante";
    case Fault::NoButton: return "manca il pulsante da premere";
    case Fault::PressShellProgram: return "«premi» non vale per i programmi del sistema e per Quellix stesso";
  }
  return "";
}

std::string DescribeProgramLineFaults(const std::string& path, const ProgramLines& lines) {
  // One sentence part for each reason, in the order of the reasons, with its lines.
  constexpr std::array kFaults{
      ProgramLineFault::TooLong,          ProgramLineFault::HoldsNul,           ProgramLineFault::NotUtf8,
      ProgramLineFault::UnknownAction,    ProgramLineFault::NoProgram,          ProgramLineFault::ProgramHasFolder,
      ProgramLineFault::UnknownCondition, ProgramLineFault::ConditionWithoutText, ProgramLineFault::TooManyFields,
      ProgramLineFault::ShellProgram,     ProgramLineFault::PressWithoutCondition, ProgramLineFault::NoButton,
      ProgramLineFault::PressShellProgram};
  // A damaged file may have thousands of bad lines: each reason names its first ones.
  constexpr std::size_t kNamedLines = 20;
  std::string parts;
  bool damaged = false;
  for (const auto fault : kFaults) {
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].fault == fault) numbers.push_back(i + 1);
    if (numbers.empty()) continue;
    damaged = damaged || IsDamage(fault);
    std::string part = numbers.size() == 1 ? "riga " : "righe ";
    for (std::size_t k = 0; k < numbers.size() && k < kNamedLines; ++k) {
      if (k > 0) part += ", ";
      part += IntegerText(static_cast<std::int64_t>(numbers[k]));
    }
    if (numbers.size() > kNamedLines)
      part += " e altre " + IntegerText(static_cast<std::int64_t>(numbers.size() - kNamedLines));
    part += std::string(": ") + ProgramLineFaultText(fault);
    parts += (parts.empty() ? "" : "; ") + part;
  }
  if (parts.empty()) return {};
  std::string text = "Nel file delle regole per programma \"" + path + "\" alcune righe non sono usate (" + parts +
                     "). Le righe restano nel file così come sono.";
  if (damaged)
    text += " Al primo salvataggio delle regole il file sarà prima copiato in \"" + path + ".bak\".";
  return text;
}

const char* ConditionCaption(const TitleCondition& condition) {
  return condition.OnWindowText() ? kWindowTextCaption : ListCaption(condition.list);
}

std::string ShownProgramRule(const ProgramRule& rule) {
  std::string text = rule.program;
  if (rule.condition) ((text += ", ") += ConditionCaption(*rule.condition)) += ": " + rule.condition->text;
  if (rule.action == ProgramAction::Press) text += " → «" + rule.button + "»";
  return text;
}

std::string ProgramRuleListText(const ProgramRule& rule) {
  const char* verb = "Mai: ";
  switch (rule.action) {
    case ProgramAction::Never: break;
    case ProgramAction::Close: verb = "Chiudi: "; break;
    case ProgramAction::Press: verb = "Premi: "; break;
    case ProgramAction::Minimize: verb = "Riduci: "; break;
  }
  return verb + ShownProgramRule(rule);
}

}  // namespace quellix
