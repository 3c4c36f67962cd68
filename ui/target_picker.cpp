/*
 * Turns a picked window's text into a list entry; the protection check compares titles exactly, so
 * it needs the title before lower-casing and suffix removal.
 */
#include "ui/target_picker.hpp"

#include <algorithm>

namespace quellix {
namespace {

// An empty part would loop forever, since find keeps matching it at the same place.
void RemoveAll(std::string& text, std::string_view part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::string CleanPickedText(std::string_view text) {
  std::string out(text);
  std::erase_if(out, [](char c) { return c == '\0' || c == '\r'; });
  return out;
}

bool IsProtectedTitle(const FilterLists& lists, std::string_view title) {
  const auto& never = lists[ListKind::NeverList];
  return std::find(never.begin(), never.end(), title) != never.end();
}

std::string NormalisePickedTitle(const AnsiText& ansi, std::string_view title) {
  std::string entry = ansi.Lower(title);
  // Matches are case-sensitive, hence the lowering first, and are cut anywhere in the title, not
  // just at its end.
  RemoveAll(entry, OfflineSuffix);
  RemoveAll(entry, BrowserSuffix);
  return entry;
}

}  // namespace quellix
