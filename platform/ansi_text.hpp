#pragma once
#include <string>
#include <string_view>

namespace quellix {

// Text rules that depend on the system's ANSI code page.
class AnsiText {
 public:
  virtual ~AnsiText() = default;
  // Every upper-case letter of the code page, accented ones included, in lower case;
  // every other character, and the length, unchanged.
  virtual std::string Lower(std::string_view text) const = 0;
  // The same, in the string itself, so that a pass reuses the room of its last titles.
  virtual void LowerInPlace(std::string& text) const { text = Lower(text); }
  // The text in UTF-8, as the program's own texts are, for showing it in a label or a
  // message: a window title or a list entry read with the code page.
  virtual std::string ToUtf8(std::string_view text) const = 0;
  // A UTF-8 text (the program's own, or what the user typed) in the code page, as a window
  // title would hold it; a character that the code page lacks becomes "?".
  virtual std::string FromUtf8(std::string_view utf8) const = 0;
};

}  // namespace quellix
