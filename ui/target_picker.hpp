#pragma once
#include <string>
#include <string_view>

#include "engine/filter_lists.hpp"
#include "platform/ansi_text.hpp"

namespace quellix {

// A picked window's text as the picker keeps it: without NULs, and without CRs, which
// would end the entry's line in the list file.
std::string CleanPickedText(std::string_view text);

// Whether a picked title, exactly as captured, is one that NeverList protects.
bool IsProtectedTitle(const FilterLists& lists, std::string_view title);

// The entry for a picked title: lower case, then every offline ending removed, then every
// browser ending (the offline ending begins with the browser one, so the order matters).
std::string NormalisePickedTitle(const AnsiText& ansi, std::string_view title);

}  // namespace quellix
