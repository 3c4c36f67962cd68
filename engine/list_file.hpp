#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/filter_lists.hpp"
#include "engine/rule_file_error.hpp"

namespace quellix {

struct ListFileParse {
  FilterLists lists;
  std::optional<RuleFileError> error;  // lists is meaningless when set
};

// Reads the four sections of a list file's bytes. Lines end at CR LF or a lone CR; a lone
// LF is text; the last line may end at the end of the bytes. Only the four count lines and
// the entries they announce are read. A count line takes its leading number; one that holds
// no number at all (empty, or text first) makes the file damaged rather than a count of 0,
// which would shift every later entry into the wrong list.
ListFileParse ParseListFile(std::string_view bytes);

// The bytes of a list file holding contents: each count line as the sign place, the digits
// and one space; every line ending in CR LF.
RuleFileText FormatListFile(const ListContents& contents);

// The count line as the writer writes it, without its line end: " 12 ", "-1 ".
std::string CountLineText(int upperIndex);

// The name of the list file in the program folder.
inline constexpr const char* kListFileName = "Quellix.list";

// The lists delivered with the program, compiled in from resources/Quellix.list.
extern const std::string_view kDefaultListFileBytes;
FilterLists DefaultFilterLists();

}  // namespace quellix
