// The program file's reader and the rules by program on arbitrary bytes. The input is a
// program file, then after each byte 0x1E a program's name, a byte 0x1F and a window title,
// which is also the text of a static control inside the window.
// The reader gives the lines of the plain reference; what it gives, written and read again,
// is the same, and an unchanged file in the writer's form is written back byte for byte;
// every line not used has its reason. Each program and title is decided as the reference
// decides it, for a shown and a hidden window, and again from the kept verdicts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/program_cache.hpp"
#include "engine/program_rule_index.hpp"
#include "engine/rule_set.hpp"
#include "engine/text_convert.hpp"
#include "engine/window_text_reader.hpp"
#include "fuzz_check.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "reference_program_rules.hpp"

using namespace quellix;
using fuzz::Quoted;
using fuzz::Require;

namespace {

std::string Shown(const Ruling& rule) {
  if (!rule) return "nothing";
  return std::to_string(static_cast<int>(rule->origin)) + "/" + std::to_string(static_cast<int>(rule->list)) + "/" +
         std::to_string(rule->entry);
}

// Whether the bytes are as the writer writes: no mark, every line ended by CR LF, no LF alone.
bool InWritersForm(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return false;
  if (!bytes.empty() && !bytes.ends_with("\r\n")) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view file = input.substr(0, input.find('\x1E'));
  const Cp1252Text ansi;

  const ProgramLines lines = ParseProgramFile(file);
  Require(lines == reference::ReadFile(file), "the reader gives the reference's lines", Quoted(file));
  for (const auto& line : lines) {
    Require(line.IsComment() || line.fault != ProgramLineFault::None || line.rule.has_value(), "a line is read or told");
    Require(line.fault == ProgramLineFault::None || *ProgramLineFaultText(line.fault) != '\0',
            "every fault has its reason");
  }
  const bool anyFault =
      std::any_of(lines.begin(), lines.end(), [](const ProgramLine& l) { return l.fault != ProgramLineFault::None; });
  Require(DescribeProgramLineFaults("Quellix.prog", lines).empty() == !anyFault, "the faults are told when there are any");

  const RuleFileText written = FormatProgramFile(lines);
  Require(!written.error, "the writer takes every line that the reader gave");
  Require(ParseProgramFile(written.bytes) == lines, "written and read again, the lines are the same", Quoted(written.bytes));
  if (InWritersForm(file)) Require(written.bytes == file, "a file in the writer's form is written back byte for byte");
  // A rule written anew turns a CR inside a field into a space.
  for (const auto& line : lines)
    if (line.InUse() && line.text.find('\r') == std::string::npos)
      Require(ProgramLineOf(*line.rule).rule == line.rule, "a rule written anew says the same", Quoted(line.text));

  const FilterLists lists(ListContents{ListEntries{"offerta"}, {"premio"}, {"a*b"}, {"posta"}});
  const RuleIndex rules(lists);
  const ProgramRuleIndex index(lines, ansi);
  SimDesktop desktop;
  UncachedPrograms programs(desktop);  // never asked: each program is given
  UncachedWindowTexts texts(desktop, ansi);
  const RuleSet inForce(ansi, rules, index, programs, &texts);
  const auto shownWindow = desktop.AddWindow(SimWindow("x"));
  const auto hiddenWindow = desktop.AddWindow(SimWindow("x").Hidden());
  const auto shownText = desktop.AddChild(shownWindow, SimWindow("").Class("Static"));
  const auto hiddenText = desktop.AddChild(hiddenWindow, SimWindow("").Class("Static"));
  const auto lower = [&](const std::string& text) { return ansi.Lower(ansi.FromUtf8(text)); };
  for (int round = 0; round < 2; ++round) {  // the second round from the kept verdicts
    std::size_t at = file.size();
    while (at < input.size()) {
      const std::size_t next = std::min(input.find('\x1E', at + 1), input.size());
      const std::string_view pair = input.substr(at + 1, next - at - 1);
      at = next;
      const std::size_t split = pair.find('\x1F');
      const std::string program(pair.substr(0, split));
      const std::string read(split == pair.npos ? std::string_view() : pair.substr(split + 1));
      const std::string title = ansi.Lower(std::string(TrimSpaces(read)));
      const std::string* named = program.empty() ? nullptr : &program;
      desktop.SetTitle(shownText, read);
      desktop.SetTitle(hiddenText, read);
      // The control's text as the window shows it: up to its first NUL, trimmed, lower case.
      const std::string text = ansi.Lower(std::string(TrimSpaces(read.substr(0, read.find('\0')))));
      for (const auto window : {shownWindow, hiddenWindow}) {
        const Ruling got = inForce.Decide(named, title, WindowShown(desktop, window));
        const Ruling expected =
            reference::DecideByProgram(lines, lists, named, title, window == shownWindow, &text, lower);
        Require(got == expected, "the decision is the reference's",
                Quoted(program) + " " + Quoted(title) + ": " + Shown(got) + " not " + Shown(expected));
      }
    }
  }
  return 0;
}
