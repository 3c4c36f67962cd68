#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/program_file.hpp"
#include "engine/rule_set.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// What a rule being written would do now, as the form "Regola" shows it under its fields
// (UTF-8): "Ora premerebbe «Più tardi» in 1 finestra: «Aggiornamento disponibile»", "Ora non
// chiuderebbe nessuna finestra aperta", and the note of an earlier line that decides first.
struct RulePreviewText {
  std::string line;     // what it would do to the open windows
  std::string warning;  // a line kept but not used, a rule on every program, many windows; empty: none
  int concerned = 0;    // open windows that the rule matches
  int acted = 0;        // of those, the windows that it decides (the others an earlier rule decides)
  int withoutButton = 0;  // of those, for a "premi" rule, the windows without the button it names
};

// The open windows read once (titles, programs, the texts inside them), at the form's opening
// and at each refresh, then judged by every version of the rule the user types without asking
// the system again: a keystroke costs a decision per window, never a read.
class RulePreview {
 public:
  // rules: the lists and rules by program as the caller holds them (edited or saved), whose
  // program lookup tells each window's program as the passes know it; what it refers to
  // outlives the preview. lines: the program file's lines beside which the rule is judged;
  // replacing: the place in lines of the line being edited, or nothing for a rule added at
  // the end. Reads the open windows.
  RulePreview(Desktop& desktop, const RuleSet& rules, ProgramLines lines, std::optional<std::size_t> replacing);
  ~RulePreview();
  RulePreview(const RulePreview&) = delete;
  RulePreview& operator=(const RulePreview&) = delete;

  // Reads the open windows again.
  void Refresh();
  std::size_t OpenWindowCount() const;

  // What rule would do now, in its place among the lines.
  RulePreviewText Preview(const ProgramRule& rule) const;

 private:
  struct Snapshot;
  Desktop& desktop_;
  RuleSet rules_;
  ProgramLines lines_;
  std::optional<std::size_t> replacing_;
  std::unique_ptr<Snapshot> snapshot_;
};

}  // namespace quellix
