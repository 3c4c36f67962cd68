#pragma once
#include <cstddef>
#include <optional>
#include <utility>

#include "app/application.hpp"
#include "app/entry_hits.hpp"
#include "app/rule_tester.hpp"
#include "base/callback.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"

// What the pages of the options window have in common: what they try the edits with, the
// frame that each page is, and the list with its two buttons that all but "Prova" show.

namespace quellix {

// A title longer than this shows its start and "…" in a page's list.
inline constexpr std::size_t kShownTitle = 160;

// A label sized to its text, one line high, at a place in the window or in a page.
Label& StyleCaption(Label& label, const char* caption, TwipPoint at);

// What the pages try the edits with, held by the window: a tester over the rules as the
// pages hold them, and each entry's hits from the log file. Each is made the first time a
// page needs it (the page "Prova", "Aggiungi", a hit line), so that a window opened to
// change the frequency builds no second index and reads no log.
class OptionsTrial {
 public:
  // makeTester: a tester over the lists and the rules by program as the pages hold them now.
  OptionsTrial(Application& app, Callback<RuleTester()> makeTester)
      : app_(app), makeTester_(std::move(makeTester)) {}
  ~OptionsTrial();
  OptionsTrial(const OptionsTrial&) = delete;
  OptionsTrial& operator=(const OptionsTrial&) = delete;

  RuleTester& Tester();
  // The tester if a page has needed one, to be told of a change of the edits; else null.
  RuleTester* MadeTester() { return tester_ ? &*tester_ : nullptr; }
  const HitCounter& Counter();
  // At each opening: both are made again when next needed.
  void Forget();

 private:
  Application& app_;
  Callback<RuleTester()> makeTester_;
  std::optional<RuleTester> tester_;
  std::optional<HitCounter> counter_;
};

// A page of the options window: a frame in the page's colour over the window's page area,
// shown while its tab is selected ("PTab", by the tab's index). The pointer on the page or
// on anything of it that is not a button tells onPointerOffButtons, by which the window
// puts out the buttons of every page.
class OptionsPage {
 public:
  OptionsPage(const OptionsPage&) = delete;
  OptionsPage& operator=(const OptionsPage&) = delete;

  Frame& Page() const { return page_; }
  Callback<void()> onPointerOffButtons;

 protected:
  OptionsPage(Form& window, int tab, const TwipRect& place);
  ~OptionsPage() = default;

  // The page's caption at its top left ("Label3", by the tab's index).
  Label& AddPageCaption(int tab, const char* caption);
  // The pointer on control puts the buttons out, as on the page itself.
  void PutsOutButtons(Control& control);

  Form& window_;
  Frame& page_;
};

// Where a page of entries places its list, its hit line and its two buttons.
struct EntryPageLayout {
  TwipRect list, hits, add, remove;
};

// A page of entries: the list ("list"), the page's caption, the selected entry's hit line
// ("hits") and the buttons "Aggiungi" ("Add") and "Cancella" ("Canc"), each by the tab's
// index. Within the pair, the other button goes out first, then the one under the pointer
// lights.
class EntryPage : public OptionsPage {
 public:
  ListBox& List() const { return list_; }
  Label& Caption() const { return caption_; }
  Label& Hits() const { return hits_; }
  Label& AddButton() const { return add_; }
  Label& DeleteButton() const { return remove_; }
  void DarkenButtons();

 protected:
  EntryPage(Form& window, int tab, const TwipRect& place, const char* caption, const EntryPageLayout& layout);
  ~EntryPage() = default;

 private:
  ListBox& list_;
  Label& caption_;
  Label& hits_;
  Label& add_;
  Label& remove_;
};

}  // namespace quellix
