/*
 * Carries out each change of the rules and reports it as one RuleChange. The actions on a record
 * edit copies of the lists and program lines, then hand them to ReplaceLists or ReplaceRules, so a
 * refusal on the way leaves nothing to undo. Those two write the files, read them back and only
 * then tell the joined views. The picker's entry goes another way: it enters the lists in memory
 * before the file is written.
 */
#include "app/rule_book.hpp"

#include <algorithm>
#include <utility>

#include "engine/window_decision.hpp"

namespace quellix {

// The rule set in force is built by its member initialiser from the references, lists and program
// rules set here, so it must stay declared after them in the class.
RuleBook::RuleBook(FileStore& files, const AnsiText& ansi, const SystemText& system, ProgramLookup& programs,
                   std::string listFilePath, std::string programFilePath, WindowTextLookup* texts)
    : ansi_(ansi),
      system_(system),
      programLookup_(programs),
      texts_(texts),
      lists_(files, std::move(listFilePath)),
      programs_(files, ansi, std::move(programFilePath)) {}

// The two files are read independently: a failure of the list file is reported but does not keep
// the program file from being read.
RulesAtStart RuleBook::ReadAtStart() {
  RulesAtStart messages;
  if (auto error = lists_.ReadListFileAtStart()) messages.listFileMessage = Describe(*error);
  // A missing program file is no rules; a damaged one is kept as it is until the user saves.
  if (auto error = programs_.Read())
    messages.programFileMessage = Describe(*error);
  else
    messages.programFileMessage = programs_.LineFaultsMessage();
  return messages;
}

std::string RuleBook::Describe(const RuleFileError& error) const {
  return DescribeRuleFileError(error, ansi_, system_);
}

// Success is a default RuleChange, that is Applied with no message; the caller chooses the outcome
// that a failure gets.
RuleChange RuleBook::ReadBack(RuleChange::Outcome failure) {
  if (auto error = lists_.ReadListFile()) return {failure, Describe(*error)};
  return {};
}

void RuleBook::Told(const RuleChange& change) {
  // NotWritten is told too, because a picked title whose write failed is in force in memory all
  // the same.
  if (change.outcome != RuleChange::Outcome::Refused) listsReplaced_.Tell();
}

RuleChange RuleBook::AppendPickedTitle(std::string entry) {
  if (auto error = lists_.AppendEqualEntry(std::move(entry))) return {RuleChange::Outcome::Refused, Describe(*error)};
  RuleChange change;
  // A failed write keeps the new entry in memory and skips the read-back.
  if (auto error = lists_.WriteListFile(lists_.Lists().Contents()))
    change = {RuleChange::Outcome::NotWritten, Describe(*error)};
  else
    change = ReadBack(RuleChange::Outcome::NotReadBack);
  Told(change);
  return change;
}

RuleChange RuleBook::ReplaceLists(const ListContents& contents) {
  // Returns before anything is read again, so the views are not told of a change that did not
  // happen.
  if (auto error = lists_.WriteListFile(contents)) return {RuleChange::Outcome::NotWritten, Describe(*error)};
  RuleChange change = ReadBack(RuleChange::Outcome::NotReadBack);
  Told(change);
  return change;
}

RuleChange RuleBook::ReplaceRules(const ListContents& contents, const ProgramLines& programLines) {
  // With the program lines unchanged only the list file is written, and a problem with the program
  // file cannot hold up a change of the lists.
  if (programLines == programs_.Lines()) return ReplaceLists(contents);
  constexpr const char* kRulesNotSaved = " Neanche le regole per programma sono state salvate.";
  const PairSave saved =
      SaveTogether(lists_.File(), FormatListFile(contents), programs_.File(), FormatProgramFile(programLines));
  using Saved = PairSave::Outcome;
  switch (saved.outcome) {
    case Saved::Refused:
      // The program file's refusal says itself that neither was saved.
      return {RuleChange::Outcome::Refused,
              Describe(*saved.error) + (saved.error->of == RuleFile::Lists ? kRulesNotSaved : "")};
    case Saved::FirstNotWritten:
      return {RuleChange::Outcome::NotWritten, Describe(*saved.error) + kRulesNotSaved};
    case Saved::SecondNotWritten: {
      if (saved.firstPutBack)
        return {RuleChange::Outcome::NotWritten, Describe(*saved.error) + " Le liste sono rimaste quelle di prima."};
      // The list file could not be put back: the lists as written are those in use from now on.
      RuleChange change = ReadBack(RuleChange::Outcome::NotReadBack);
      change.message = Describe(*saved.error) + " Le liste però sono state salvate." +
                       (change.message.empty() ? std::string() : "\n\n" + change.message);
      // Set even when the lists were read back well: the program file did not get its new lines,
      // so the outcome must not stay Applied. Written() is then true, as it should be for the
      // lists.
      change.outcome = RuleChange::Outcome::NotReadBack;
      Told(change);
      return change;
    }
    case Saved::Saved:
      break;
  }
  // Both files are read back even if the first read fails, and the views are told only after both,
  // so they do not see new program rules beside old lists. If both fail, the message gives the
  // list file's error first, then the program file's after a blank line.
  const auto programsNotRead = programs_.ReadBack();
  RuleChange change = ReadBack(RuleChange::Outcome::NotReadBack);
  if (programsNotRead) {
    change.outcome = RuleChange::Outcome::NotReadBack;
    if (!change.message.empty()) change.message += "\n\n";
    change.message += Describe(*programsNotRead);
  }
  Told(change);
  return change;
}

RuleChange RuleBook::NeverCloseAgain(const CloseRecord& record) {
  // A record keeps only the start of a very long title, which as an entry would spare
  // nothing: it is refused rather than written.
  if (record.TitleCut())
    return {RuleChange::Outcome::Refused,
            "Il titolo di questa finestra è troppo lungo: Quellix ne tiene solo l'inizio e non può aggiungerlo a "
            "\"Diverso da\". Togliete invece la regola che l'ha chiusa."};
  // The entry has to take the form in which a pass compares titles; the duplicate check below
  // relies on the same form.
  const std::string title = NormalisedTitle(ansi_, record.title);
  ListContents contents = Lists().Contents();
  auto& never = contents[static_cast<std::size_t>(ListKind::NeverList)];
  // A title already listed counts as Applied, with no file written and no view told.
  if (std::find(never.begin(), never.end(), title) != never.end()) return {};
  never.push_back(title);
  return ReplaceLists(contents);
}

// Erases the entry from contents, which is the caller's copy, and returns nothing when that
// worked; a returned value is the refusal to pass on.
std::optional<RuleChange> RuleBook::TakeOutEntry(const CloseRecord& record, ListContents& contents) const {
  auto& list = contents[static_cast<std::size_t>(record.rule.list)];
  // The lists may have changed since the record was made: the entry is found by its text,
  // at its index first.
  auto at = list.end();
  // The index counts only if the text there still matches. If the record says 2 and an earlier
  // entry has since gone, the entry now stands at 1 and the search finds it. Trying the index
  // first also picks the very entry that decided when the list holds equal ones.
  if (record.rule.entry >= 0 && static_cast<std::size_t>(record.rule.entry) < list.size() &&
      list[static_cast<std::size_t>(record.rule.entry)] == record.entry)
    at = list.begin() + record.rule.entry;
  else
    at = std::find(list.begin(), list.end(), record.entry);
  const std::string caption = ListCaption(record.rule.list);
  const std::string entry = ansi_.ToUtf8(record.entry);
  if (at == list.end())
    return RuleChange{RuleChange::Outcome::Refused,
                      "La voce \"" + entry + "\" non è più nella lista \"" + caption + "\": non c'è niente da togliere."};
  // Taking out the only entry would leave the list empty, and each list must keep at least one.
  if (list.size() == 1)
    return RuleChange{RuleChange::Outcome::Refused, "La voce \"" + entry + "\" è l'unica della lista \"" + caption +
                                                        "\": tutte le liste devono avere almeno un elemento."};
  list.erase(at);
  return std::nullopt;
}

RuleChange RuleBook::RemoveRule(const CloseRecord& record) {
  // A record decided by program has no list entry behind it, so this must come before TakeOutEntry
  // uses the record's list and index.
  if (record.rule.ByProgram()) return {RuleChange::Outcome::Refused, kDecidedByProgramMessage};
  ListContents contents = Lists().Contents();
  if (auto refusal = TakeOutEntry(record, contents)) return *refusal;
  return ReplaceLists(contents);
}

RuleChange RuleBook::NeverCloseProgram(const CloseRecord& record) {
  if (record.program.empty()) return {RuleChange::Outcome::Refused, kNoProgramMessage};
  const ProgramRule rule = NeverRuleOf(record);
  ProgramLines lines = Programs();
  // Only lines in use count as already there; an equal rule on a line not in use does not stop the
  // new one. InUse() is tested before the rule is dereferenced.
  if (std::any_of(lines.begin(), lines.end(), [&](const ProgramLine& l) { return l.InUse() && *l.rule == rule; }))
    return {};
  lines.push_back(ProgramLineOf(rule));
  return ReplaceRules(Lists().Contents(), lines);
}

RuleChange RuleBook::CloseOnlyInProgram(const CloseRecord& record) {
  if (record.program.empty()) return {RuleChange::Outcome::Refused, kNoProgramMessage};
  if (record.rule.ByProgram()) return {RuleChange::Outcome::Refused, kDecidedByProgramMessage};
  ListContents contents = Lists().Contents();
  // The entry leaves only the copied lists here. It goes to ReplaceRules together with the new
  // line, so that moving the rule is one save of both files and not two separate changes.
  if (auto refusal = TakeOutEntry(record, contents)) return *refusal;
  ProgramLines lines = Programs();
  lines.push_back(ProgramLineOf(OnlyInProgramRuleOf(record, ansi_)));
  return ReplaceRules(contents, lines);
}

RuleChange RuleBook::AddProgramRule(const ProgramRule& rule) {
  ProgramLines lines = Programs();
  // No equal rule is looked for, unlike in NeverCloseProgram. The added line makes the lines
  // differ from those in memory, so ReplaceRules takes the path that saves both files.
  lines.push_back(ProgramLineOf(rule));
  return ReplaceRules(Lists().Contents(), lines);
}

// Without a title condition the rule concerns all windows of the program, whatever title the
// record has.
ProgramRule NeverRuleOf(const CloseRecord& record) { return {ProgramAction::Never, record.program, std::nullopt, {}}; }

ProgramRule OnlyInProgramRuleOf(const CloseRecord& record, const AnsiText& ansi) {
  // The condition keeps the kind of the list that the entry came from, so the text is matched in
  // the same way as before. The record holds the entry in the code page, while the program rule
  // takes UTF-8.
  return {ProgramAction::Close, record.program, TitleCondition{record.rule.list, ansi.ToUtf8(record.entry)}, {}};
}

std::string NeverProgramQuestion(const CloseRecord& record) {
  // The rule is made by the same function that NeverCloseProgram saves with, so the user confirms
  // exactly the rule that will be added.
  return "Non chiudere più nessuna finestra di \"" + record.program + "\"? Nel file Quellix.prog viene aggiunta la "
         "regola \"" + ProgramRuleListText(NeverRuleOf(record)) + "\", che vale prima di tutte le liste.";
}

std::string OnlyInProgramQuestion(const CloseRecord& record, const AnsiText& ansi) {
  const ProgramRule rule = OnlyInProgramRuleOf(record, ansi);
  // The condition can be dereferenced unchecked because OnlyInProgramRuleOf sets it in every rule
  // it makes.
  return "Chiudere queste finestre solo in \"" + record.program + "\"? La voce \"" + rule.condition->text +
         "\" viene tolta dalla lista \"" + ListCaption(record.rule.list) +
         "\" e nel file Quellix.prog viene aggiunta la regola \"" + ProgramRuleListText(rule) +
         "\": le finestre degli altri programmi con questo titolo non verranno più chiuse da questa voce.";
}

}  // namespace quellix
