#include "engine/filter_lists.hpp"

#include <cassert>
#include <utility>

namespace quellix {

const char* ListCaption(ListKind kind) {
  switch (kind) {
    case ListKind::EqualList: return "Uguale a";
    case ListKind::WordList: return "Con la parola";
    case ListKind::PatternList: return "Simile a";
    case ListKind::NeverList: return "Diverso da";
  }
  return "";
}

const char* RuleCaption(const DecidingRule& rule) {
  return rule.ByProgram() ? kProgramRuleCaption : ListCaption(rule.list);
}

FilterLists::FilterLists() {
  for (auto& list : contents_) list.assign(1, std::string());
}

FilterLists::FilterLists(ListContents contents) : contents_(std::move(contents)) {
  for ([[maybe_unused]] const auto& list : contents_) assert(!list.empty() && list.size() <= kMaxListEntries);
}

bool FilterLists::AppendEqual(std::string text) {
  auto& list = contents_[Index(ListKind::EqualList)];
  // With 32768 entries UpperIndex gives 32767, the top of the 16-bit range; one more would turn it
  // into -32768.
  if (list.size() >= kMaxListEntries) return false;
  list.push_back(std::move(text));
  return true;
}

}  // namespace quellix
