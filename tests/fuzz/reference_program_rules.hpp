/*
 * Turns the bytes of a program file into lines and rules, then decides what happens to a window
 * from those lines, the filter lists, the program's name and the title. ReadFile splits the bytes
 * and hands each line to ReadLine, which gives a comment, a rule or a fault. DecideByProgram takes
 * the resulting lines and falls back on Decide for the lists. ProgramMatches serves both halves:
 * reading uses it to find rules that reach a system program, deciding to find the lines for a
 * window's program. Nothing is kept between calls, so equal arguments give equal answers.
 */
#pragma once
// Plain, obviously right versions of the rules by program, which program_file_fuzz holds
// the engine to: the file's lines read field by field, names compared code point by code
// point through the case table searched from its start, wildcards by a table of prefixes,
// the decision by trying every line in file order. Slow on purpose.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filter_lists.hpp"
#include "engine/program_file.hpp"
#include "engine/upper_case_table.hpp"
#include "reference_rules.hpp"

namespace quellix::reference {

// The well-formed UTF-8 sequences, as the standard's table lists them; a byte that starts
// none stands alone as U+DC00 + the byte.
inline std::vector<char32_t> CodePoints(std::string_view text, bool* wellFormed = nullptr) {
  std::vector<char32_t> out;
  if (wellFormed) *wellFormed = true;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(text[k])); };
  // The bound comes first, so a sequence cut off by the end of the text is never read past it.
  const auto in = [&](std::size_t k, unsigned low, unsigned high) { return k < text.size() && at(k) >= low && at(k) <= high; };
  while (i < text.size()) {
    const unsigned b = at(i);
    std::size_t length = 0;
    if (b <= 0x7F) length = 1;
    else if (b >= 0xC2 && b <= 0xDF && in(i + 1, 0x80, 0xBF)) length = 2;
    else if (b == 0xE0 && in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF)) length = 3;
    else if (((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF)) length = 3;
    else if (b == 0xED && in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF)) length = 3;
    else if (b == 0xF0 && in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) length = 4;
    else if (b >= 0xF1 && b <= 0xF3 && in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) length = 4;
    else if (b == 0xF4 && in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) length = 4;
    if (length == 0) {
      if (wellFormed) *wellFormed = false;
      // A stray byte is 0x80 or more and lands in U+DC80 to U+DCFF, surrogates that no well-formed
      // sequence gives, so it can't equal a real character. E2 82 at the end of a text becomes
      // U+DCE2, U+DC82.
      out.push_back(0xDC00 + b);
      ++i;
      continue;
    }
    // The lead byte's payload, then six bits from each following byte: E2 82 AC gives 2, then
    // 0x82, then U+20AC.
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < length; ++k) c = c << 6 | (at(i + k) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

// Maps one code point to one, so folding never changes a name's length and "?" still counts single
// characters. The sum is made in 64 signed bits because an offset may be negative; a code point in
// no run stays itself.
inline char32_t Upper(char32_t c) {
  for (const auto& run : kUpperCaseRuns)
    for (std::uint32_t code = run.first; code <= run.Last(); code += run.step)
      if (code == c) return static_cast<char32_t>(static_cast<std::int64_t>(c) + run.offset);
  return c;
}

inline std::vector<char32_t> Folded(std::string_view text) {
  auto points = CodePoints(text);
  for (auto& c : points) c = Upper(c);
  return points;
}

// "*" any run, "?" any one code point, all else itself: which prefixes of the name each
// prefix of the pattern can take.
inline bool WholeMatch(const std::vector<char32_t>& pattern, const std::vector<char32_t>& name) {
  std::vector<char> can(name.size() + 1, 0);
  // can[i] says whether the pattern read so far takes exactly the first i code points. For A*C
  // against ABC it goes 1000, 0100, 0111, 0001, and the last cell is the answer.
  can[0] = 1;
  for (const char32_t p : pattern) {
    std::vector<char> next(name.size() + 1, 0);
    if (p == U'*') {
      bool reached = false;
      for (std::size_t i = 0; i <= name.size(); ++i) next[i] = reached = reached || can[i];
    } else {
      // next[0] stays 0, since anything but a star must use up one code point.
      for (std::size_t i = 0; i < name.size(); ++i) next[i + 1] = can[i] && (p == U'?' || p == name[i]);
    }
    can = std::move(next);
  }
  return can[name.size()] != 0;
}

inline bool ProgramMatches(std::string_view pattern, std::string_view name) {
  auto p = Folded(pattern);
  const auto n = Folded(name);
  if (WholeMatch(p, n)) return true;
  // Only a pattern without a point gets a second try with the extension: "a?" takes ab.exe, "a?."
  // does not. The suffix is in capitals because p is already folded.
  if (std::find(p.begin(), p.end(), U'.') != p.end()) return false;
  for (char32_t c : std::u32string_view(U".EXE")) p.push_back(c);
  return WholeMatch(p, n);
}

// Strips spaces only; tabs separate the fields and never reach it.
inline std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

inline bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

inline constexpr std::string_view kShellNames[] = {
    "explorer.exe", "Quellix.exe", "dwm.exe", "csrss.exe", "winlogon.exe", "consent.exe", "ApplicationFrameHost.exe",
    "sihost.exe", "ShellExperienceHost.exe", "StartMenuExperienceHost.exe", "SearchHost.exe", "TextInputHost.exe",
    "LogonUI.exe"};

// The order of the checks settles which fault a line with several gets. Faults found before
// line.rule is set leave it empty, while the two shell faults at the end keep the rule that was
// read.
inline ProgramLine ReadLine(const std::string& text) {
  using F = ProgramLineFault;
  ProgramLine line{text, std::nullopt, F::None};
  const auto kept = [&](F fault) { return line.fault = fault, line; };
  if (text.size() >= 65536) return kept(F::TooLong);
  for (char c : text)
    if (c == '\0') return kept(F::HoldsNul);
  bool wellFormed = true;
  CodePoints(text, &wellFormed);
  if (!wellFormed) return kept(F::NotUtf8);
  bool blank = true;
  for (char c : text) blank = blank && (c == ' ' || c == '\t');
  // A blank or empty line stops the test before text[0] is read. The semicolon must be the very
  // first byte: after a space it is read as an action and gives UnknownAction.
  if (blank || text[0] == ';') return line;
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '\t') fields.emplace_back();
    else fields.back() += c;
  }
  ProgramRule rule;
  const std::string word = Trimmed(fields[0]);
  if (SameWord(word, "mai")) rule.action = ProgramAction::Never;
  else if (SameWord(word, "chiudi")) rule.action = ProgramAction::Close;
  else if (SameWord(word, "premi")) rule.action = ProgramAction::Press;
  else if (SameWord(word, "riduci")) rule.action = ProgramAction::Minimize;
  else return kept(F::UnknownAction);
  const bool press = rule.action == ProgramAction::Press;
  if (fields.size() < 2 || Trimmed(fields[1]).empty()) return kept(F::NoProgram);
  rule.program = Trimmed(fields[1]);
  for (char c : rule.program)
    if (c == '\\' || c == '/' || c == ':') return kept(F::ProgramHasFolder);
  // Action, program, condition and its text make four fields, the button a fifth. A trailing tab
  // counts as one more, empty field.
  if (fields.size() > (press ? 5u : 4u)) return kept(F::TooManyFields);
  if (press && fields.size() < 3) return kept(F::PressWithoutCondition);
  if (fields.size() > 2) {
    const std::string caption = Trimmed(fields[2]);
    std::optional<TitleCondition> known;
    for (ListKind kind : {ListKind::EqualList, ListKind::WordList, ListKind::PatternList})
      if (SameWord(caption, ListCaption(kind))) known = TitleCondition{kind, {}};
    if (SameWord(caption, "Con il testo")) known = TitleCondition{ListKind::WordList, {}, ConditionSubject::WindowText};
    if (!known) return kept(F::UnknownCondition);
    // The text is kept untrimmed, so its spaces take part in the match and a single space is a
    // valid text.
    if (fields.size() < 4 || fields[3].empty()) return kept(F::ConditionWithoutText);
    known->text = fields[3];
    rule.condition = known;
  }
  if (press) {
    if (fields.size() < 5 || Trimmed(fields[4]).empty()) return kept(F::NoButton);
    rule.button = Trimmed(fields[4]);
  }
  line.rule = rule;
  // "chiudi" with "*" and no condition reaches explorer.exe and is a ShellProgram fault; with a
  // condition it stands. "premi" with "explorer" is refused, but with a wildcard it is accepted,
  // and DecideByProgram passes over it in those programs' windows.
  const bool wildcard = rule.program.find_first_of("*?") != std::string::npos;
  for (std::string_view shell : kShellNames) {
    if (!ProgramMatches(rule.program, shell)) continue;
    if (press && !wildcard) return kept(F::PressShellProgram);
    if (!press && rule.action != ProgramAction::Never && !rule.condition) return kept(F::ShellProgram);
  }
  return line;
}

inline ProgramLines ReadFile(std::string_view bytes) {
  while (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  ProgramLines lines;
  std::string current;
  // Tells whether bytes follow the last LF: "a\n" is one line, "a\nb" two, and no bytes give no
  // lines.
  bool open = false;
  for (char c : bytes) {
    open = true;
    if (c != '\n') {
      current += c;
      continue;
    }
    // Just one CR goes, so "a\r\r\n" keeps "a\r". The last line loses its CR even without an LF.
    if (!current.empty() && current.back() == '\r') current.pop_back();
    lines.push_back(ReadLine(current));
    current.clear();
    open = false;
  }
  if (open) {
    if (!current.empty() && current.back() == '\r') current.pop_back();
    lines.push_back(ReadLine(current));
  }
  return lines;
}

// Whether a condition, its text in the code page and lower case, matches a normalised title,
// as an entry of the list of the same caption would.
inline bool ConditionMatches(ListKind list, const std::string& t, std::string_view title) {
  switch (list) {
    case ListKind::EqualList:
      return title == t || title == t + std::string(OfflineSuffix) || title == t + std::string(BrowserSuffix);
    case ListKind::WordList: return title.find(t) != std::string_view::npos;
    case ListKind::PatternList:
      return Matches(title, t) || Matches(title, t, OfflineSuffix) || Matches(title, t, BrowserSuffix);
    case ListKind::NeverList: break;
  }
  return false;
}

// The decision, with every line tried in file order: the first "mai" whose condition holds,
// NeverList, the first other rule whose condition holds (or without one, for a shown
// window; never a "premi" in a system program's window), the lists. lower gives a
// condition's text as a pass compares it; text is the window's text (null: not known).
template <class Lower>
Ruling DecideByProgram(const ProgramLines& lines, const FilterLists& lists, const std::string* program,
                       std::string_view title, bool shown, const std::string* text, Lower lower) {
  // With no program name no line matches, and the lists alone decide. InUse is asked before rule
  // is dereferenced, as a comment line has none.
  const auto matches = [&](const ProgramLine& l) { return program && l.InUse() && ProgramMatches(l.rule->program, *program); };
  const auto holds = [&](const TitleCondition& c) {
    // An unknown window text never satisfies a condition. Only the condition's text is lowered
    // here, so the caller must pass the window's text in lower case already.
    if (c.OnWindowText()) return text && text->find(lower(c.text)) != std::string::npos;
    return ConditionMatches(c.list, lower(c.text), title);
  };
  bool shellProgram = false;
  // Whole names are compared, without wildcards or an added extension.
  for (std::string_view shell : kShellNames) shellProgram = shellProgram || (program && Folded(*program) == Folded(shell));
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (matches(lines[i]) && lines[i].rule->action == ProgramAction::Never &&
        (!lines[i].rule->condition || holds(*lines[i].rule->condition)))
      return DecidingRule{ListKind::EqualList, static_cast<int>(i), RuleOrigin::NeverProgram};
  // Worked out once: a NeverList ruling wins over the close, press and minimise lines below, while
  // any other waits until none of them applies.
  const Ruling byLists = Decide(lists, title);
  if (byLists && byLists->list == ListKind::NeverList) return byLists;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!matches(lines[i])) continue;
    const ProgramRule& rule = *lines[i].rule;
    if (rule.action == ProgramAction::Never || (rule.action == ProgramAction::Press && shellProgram)) continue;
    // A condition that holds decides for a hidden window too; a rule without one needs the window
    // shown.
    if (!(rule.condition ? holds(*rule.condition) : shown)) continue;
    const RuleOrigin origin = rule.action == ProgramAction::Press      ? RuleOrigin::PressProgram
                              : rule.action == ProgramAction::Minimize ? RuleOrigin::MinimizeProgram
                                                                       : RuleOrigin::CloseProgram;
    // The entry is the index among all lines, comments and faulty ones included. EqualList is
    // given whatever the condition was, so the origin is what tells these rulings apart.
    return DecidingRule{ListKind::EqualList, static_cast<int>(i), origin};
  }
  return byLists;
}

}  // namespace quellix::reference
