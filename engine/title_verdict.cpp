#include "engine/title_verdict.hpp"

#include "engine/close_log.hpp"
#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"

namespace quellix {
namespace {

// A verdict names an entry on one line beside its list: a long one is cut.
constexpr std::size_t kLongestShownEntry = 120;

}  // namespace

TitleVerdict JudgeTitle(const RuleSet& rules, std::string_view title, const std::string* program) {
  using Kind = TitleVerdict::Kind;
  if (title.size() < kShortestJudgedTitle) return {Kind::TooShort, {}};
  const Ruling rule = rules.Decide(program, title);
  if (!rule) return {Kind::LeftAlone, {}};
  return {rule->Condemns() ? Kind::Condemned : Kind::Spared, rule};
}

std::string TypedTitle(const AnsiText& ansi, std::string_view utf8) {
  // Without a NUL, find gives npos and substr keeps the whole text.
  const std::string text = ansi.FromUtf8(utf8.substr(0, utf8.find('\0')));
  return NormalisedTitle(ansi, text);
}

TitleVerdict JudgeTypedTitle(const RuleSet& rules, std::string_view utf8, std::string_view programUtf8) {
  if (utf8.empty()) return {};
  const std::string program(TrimSpaces(programUtf8));
  return JudgeTitle(rules, TypedTitle(rules.Ansi(), utf8), program.empty() ? nullptr : &program);
}

std::string ShownEntry(std::string_view entry, const AnsiText& ansi) {
  if (entry.empty()) return "(voce vuota)";
  return OneLineText(entry, ansi, kLongestShownEntry);
}

std::string ActionText(const DecidingRule& rule, const RuleSet& rules) {
  switch (rule.Action()) {
    case WindowAction::None: break;
    case WindowAction::Close: return std::string("Chiusa da «") + RuleCaption(rule) + "»";
    case WindowAction::Press:
      return "Premerebbe «" + OneLineUtf8Text(rules.ProgramIndex().Button(rule.entry), kLongestShownEntry) + "»";
    case WindowAction::Minimize: return "Ridurrebbe a icona";
  }
  return {};
}

std::string VerdictText(const TitleVerdict& verdict, const RuleSet& rules) {
  using Kind = TitleVerdict::Kind;
  const auto named = [&](std::string before) {
    const DecidingRule& rule = *verdict.rule;
    const std::string_view entry = rules.RuleText(rule);
    return before + ": " +
           (rule.ByProgram() ? OneLineUtf8Text(entry, kLongestShownEntry) : ShownEntry(entry, rules.Ansi()));
  };
  const auto byRule = [&] { return std::string("«") + RuleCaption(*verdict.rule) + "»"; };
  switch (verdict.kind) {
    case Kind::Empty: return {};
    case Kind::TooShort: return kTooShortVerdict;
    case Kind::Condemned:
      if (verdict.rule->Action() == WindowAction::Close) return named(ActionText(*verdict.rule, rules));
      return named(ActionText(*verdict.rule, rules) + ", da " + byRule());
    case Kind::Spared: return named("Mai chiusa: " + byRule());
    case Kind::LeftAlone: return kLeftAloneVerdict;
  }
  return {};
}

}  // namespace quellix
