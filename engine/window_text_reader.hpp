#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// A control's class is one that the system names so, compared without regard to case
// ("Button", "Static", "Edit").
bool IsOfClass(const ChildControl& control, std::string_view className);
// A static text's or a button's text as the window shows it: a "&" marks the next letter
// as the mnemonic, shown underlined, and "&&" shows one "&".
std::string WithoutMnemonics(std::string_view text);

// Whether the condition "Con il testo" looks at the control: a shown static text, button
// or read-only edit box (never an edit box that the user types into).
bool ShowsText(const ChildControl& control);
// Such a control's text as the window shows it, in the code page: trimmed, a static's or a
// button's without its mnemonics' "&".
std::string ShownText(const ChildControl& control);

// The text inside a window that the condition "Con il testo" looks at: the texts of its
// shown static texts, buttons and read-only edit boxes (never an edit box that the user
// types into), each trimmed and lower-cased in the code page as a title is, one to a line.
std::string WindowTextOf(const ChildControls& read, const AnsiText& ansi);

// The texts inside each window, as the condition on the window's text asks them. Asked
// only for windows that such a rule could concern.
class WindowTextLookup {
 public:
  virtual ~WindowTextLookup() = default;
  // The window's text (WindowTextOf) while it shows title; null when the window did not
  // answer within the desktop's time limit (hung, busy), so it is judged without its text
  // and asked again after the next ForgetWindowsNotAsked. The text stays valid until then.
  virtual const std::string* TextOf(WindowHandle window, std::string_view title) = 0;
  // Told after each pass's walk, as ProgramLookup is: a window not asked since the last
  // time may be forgotten.
  virtual void ForgetWindowsNotAsked() {}
};

// Each window's text read once for each title it shows, kept while the window is asked
// about; a window that did not answer is not asked again before the next sweep.
class WindowTextCache final : public WindowTextLookup {
 public:
  WindowTextCache(Desktop& desktop, const AnsiText& ansi) : desktop_(desktop), ansi_(ansi) {}
  WindowTextCache(const WindowTextCache&) = delete;
  WindowTextCache& operator=(const WindowTextCache&) = delete;

  const std::string* TextOf(WindowHandle window, std::string_view title) override;
  void ForgetWindowsNotAsked() override;

  std::size_t KnownWindows() const { return windows_.size(); }

 private:
  struct Known {
    std::string title;
    std::string text;
    bool answered = false;
    std::uint64_t askedInRound = 0;
  };
  Desktop& desktop_;
  const AnsiText& ansi_;
  std::unordered_map<WindowHandle, Known> windows_;
  std::uint64_t round_ = 1;
};

// Each window's text read anew at every question, for a caller that holds only lists.
class UncachedWindowTexts final : public WindowTextLookup {
 public:
  UncachedWindowTexts(Desktop& desktop, const AnsiText& ansi) : desktop_(desktop), ansi_(ansi) {}
  const std::string* TextOf(WindowHandle window, std::string_view title) override;
  void ForgetWindowsNotAsked() override { given_.clear(); }

 private:
  Desktop& desktop_;
  const AnsiText& ansi_;
  std::list<std::string> given_;  // a list: a text stays where it is while others join
};

}  // namespace quellix
