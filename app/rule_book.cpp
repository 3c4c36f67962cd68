#include "app/rule_book.hpp"

#include <algorithm>
#include <utility>

#include "engine/window_decision.hpp"

namespace quellix {

RuleBook::RuleBook(FileStore& files, const AnsiText& ansi, const SystemText& system, std::string listFilePath)
    : ansi_(ansi), system_(system), lists_(files, std::move(listFilePath)) {}

std::string RuleBook::ReadAtStart() {
  if (auto error = lists_.ReadListFileAtStart()) return Describe(*error);
  return {};
}

std::string RuleBook::Describe(const ListFileError& error) const {
  return DescribeListFileError(error, ansi_, system_);
}

RuleChange RuleBook::ReadBack(RuleChange::Outcome failure) {
  if (auto error = lists_.ReadListFile()) return {failure, Describe(*error)};
  return {};
}

void RuleBook::Told(const RuleChange& change) {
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
  if (auto error = lists_.WriteListFile(contents)) return {RuleChange::Outcome::NotWritten, Describe(*error)};
  RuleChange change = ReadBack(RuleChange::Outcome::NotReadBack);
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
  const std::string title = NormalisedTitle(ansi_, record.title);
  ListContents contents = Lists().Contents();
  auto& never = contents[static_cast<std::size_t>(ListKind::NeverList)];
  if (std::find(never.begin(), never.end(), title) != never.end()) return {};
  never.push_back(title);
  return ReplaceLists(contents);
}

RuleChange RuleBook::RemoveRule(const CloseRecord& record) {
  ListContents contents = Lists().Contents();
  auto& list = contents[static_cast<std::size_t>(record.rule.list)];
  // The lists may have changed since the record was made: the entry is found by its text,
  // at its index first.
  auto at = list.end();
  if (record.rule.entry >= 0 && static_cast<std::size_t>(record.rule.entry) < list.size() &&
      list[static_cast<std::size_t>(record.rule.entry)] == record.entry)
    at = list.begin() + record.rule.entry;
  else
    at = std::find(list.begin(), list.end(), record.entry);
  const std::string caption = ListCaption(record.rule.list);
  const std::string entry = ansi_.ToUtf8(record.entry);
  if (at == list.end())
    return {RuleChange::Outcome::Refused,
            "La voce \"" + entry + "\" non è più nella lista \"" + caption + "\": non c'è niente da togliere."};
  if (list.size() == 1)
    return {RuleChange::Outcome::Refused, "La voce \"" + entry + "\" è l'unica della lista \"" + caption +
                                              "\": tutte le liste devono avere almeno un elemento."};
  list.erase(at);
  return ReplaceLists(contents);
}

}  // namespace quellix
