/*
 * Gathers the text that a window shows into one lower-cased string and hands it out by pointer.
 * WindowTextOf filters the controls with ShowsText and joins what ShownText gives. Both lookups
 * build on it: WindowTextCache stores the result and counts rounds to know when to ask again,
 * while UncachedWindowTexts reads at every call.
 */
#include "engine/window_text_reader.hpp"

#include <algorithm>

#include "engine/text_convert.hpp"

namespace quellix {
bool IsOfClass(const ChildControl& control, std::string_view className) {
  const std::string_view name = control.className;
  return name.size() == className.size() && std::equal(name.begin(), name.end(), className.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

std::string WithoutMnemonics(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the marker and keeps what follows: "A && &B" gives "A & B". A lone "&" at the very end
    // stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

bool ShowsText(const ChildControl& control) {
  if (!control.visible) return false;
  if (IsOfClass(control, "Static") || IsOfClass(control, "Button")) return true;
  return IsOfClass(control, "Edit") && control.readOnly;
}

std::string ShownText(const ChildControl& control) {
  const std::string_view trimmed = TrimSpaces(control.text);
  return IsOfClass(control, "Edit") ? std::string(trimmed) : WithoutMnemonics(trimmed);
}

std::string WindowTextOf(const ChildControls& read, const AnsiText& ansi) {
  std::string text;
  for (const auto& control : read.controls) {
    if (!ShowsText(control)) continue;
    const std::string shown = ShownText(control);
    if (shown.empty()) continue;
    if (!text.empty()) text += '\n';
    text += shown;
  }
  ansi.LowerInPlace(text);
  return text;
}

const std::string* WindowTextCache::TextOf(WindowHandle window, std::string_view title) {
  Known& known = windows_[window];
  // Rounds start at 1, so 0 marks a fresh entry. A window that timed out in round 3 gives null for
  // the rest of it under the same title and is read again in round 4; one that answered is reread
  // only under another title.
  const bool readNow = known.askedInRound == 0 || known.title != title || (!known.answered && known.askedInRound != round_);
  known.askedInRound = round_;
  if (readNow) {
    const ChildControls read = desktop_.ReadChildControls(window);
    known.title.assign(title);
    known.answered = !read.timedOut;
    known.text = known.answered ? WindowTextOf(read, ansi_) : std::string();
  }
  return known.answered ? &known.text : nullptr;
}

void WindowTextCache::ForgetWindowsNotAsked() {
  // Must come before the round advances, or every entry would look unasked and be dropped.
  std::erase_if(windows_, [&](const auto& entry) { return entry.second.askedInRound != round_; });
  ++round_;
}

const std::string* UncachedWindowTexts::TextOf(WindowHandle window, std::string_view) {
  const ChildControls read = desktop_.ReadChildControls(window);
  if (read.timedOut) return nullptr;
  return &given_.emplace_back(WindowTextOf(read, ansi_));
}

}  // namespace quellix
