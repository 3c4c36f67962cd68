#include "engine/window_text_reader.hpp"

#include <algorithm>

#include "engine/text_convert.hpp"

namespace quellix {
namespace {

// Class names are compared without regard to case, as the system compares them.
bool SameClass(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

bool ShowsText(const ChildControl& control) {
  if (!control.visible) return false;
  if (SameClass(control.className, "Static") || SameClass(control.className, "Button")) return true;
  return SameClass(control.className, "Edit") && control.readOnly;
}

}  // namespace

std::string WindowTextOf(const ChildControls& read, const AnsiText& ansi) {
  std::string text;
  for (const auto& control : read.controls) {
    if (!ShowsText(control)) continue;
    const std::string_view trimmed = TrimSpaces(control.text);
    if (trimmed.empty()) continue;
    if (!text.empty()) text += '\n';
    text += trimmed;
  }
  ansi.LowerInPlace(text);
  return text;
}

const std::string* WindowTextCache::TextOf(WindowHandle window, std::string_view title) {
  Known& known = windows_[window];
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
  std::erase_if(windows_, [&](const auto& entry) { return entry.second.askedInRound != round_; });
  ++round_;
}

const std::string* UncachedWindowTexts::TextOf(WindowHandle window, std::string_view) {
  const ChildControls read = desktop_.ReadChildControls(window);
  if (read.timedOut) return nullptr;
  return &given_.emplace_back(WindowTextOf(read, ansi_));
}

}  // namespace quellix
