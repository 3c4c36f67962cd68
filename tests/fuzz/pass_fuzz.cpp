// A whole pass over the simulated desktop with fuzzed lists and titles. It must not crash;
// it asks exactly the windows that the plain reference condemns, each once; never one whose
// title equals a NeverList entry, never one of the program's own, never the shell's; and
// each request's record names the entry that the reference finds deciding.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/pass.hpp"
#include "fuzz_check.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "reference_rules.hpp"

using namespace quellix;
using fuzz::Quoted;
using fuzz::Require;

namespace {

// A text from the input, or, to make matches likely, one of the texts already made,
// changed in a way that the rules care about.
std::string Text(FuzzedDataProvider& in, const std::vector<std::string>& made, const Cp1252Text& ansi) {
  if (made.empty() || in.ConsumeBool()) return in.ConsumeRandomLengthString(80);
  std::string t = made[in.ConsumeIntegralInRange<std::size_t>(0, made.size() - 1)];
  switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return t;
    case 1: return t + std::string(OfflineSuffix);
    case 2: return t + std::string(BrowserSuffix);
    case 3: return "  " + t + " ";
    case 4: return ansi.Lower(t);
    default: return in.ConsumeRandomLengthString(8) + t + in.ConsumeRandomLengthString(8);
  }
}

std::string Normalised(const std::string& title, const Cp1252Text& ansi) {
  std::string t = title.substr(0, title.find('\0'));  // a window's text ends at its first NUL
  const auto first = t.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  t = t.substr(first, t.find_last_not_of(' ') - first + 1);
  return ansi.Lower(t);
}

std::string Describe(const FilterLists& lists) {
  std::string out;
  for (ListKind kind : kAllListKinds) {
    out += "list " + std::to_string(static_cast<int>(kind)) + ":";
    for (const auto& e : lists[kind]) out += " " + Quoted(e);
    out += "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const Cp1252Text ansi;
  std::vector<std::string> made;

  ListContents contents;
  for (auto& list : contents) {
    const int count = in.ConsumeIntegralInRange(1, 6);
    for (int i = 0; i < count; ++i) {
      list.push_back(Text(in, made, ansi));
      made.push_back(list.back());
    }
  }
  const FilterLists lists(contents);

  struct Made {
    std::string title;
    bool own, shell;
  };
  SimDesktop desktop;
  std::unordered_map<WindowHandle, Made> windows;
  std::vector<WindowHandle> order;  // as the desktop reports them, topmost first
  const int count = in.ConsumeIntegralInRange(0, 40);
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    SimDesktop::NewWindow wanted;
    wanted.title = Text(in, made, ansi);
    wanted.process = in.ConsumeIntegralInRange(0, 7) == 0 ? SimDesktop::kOwnProcess : 2;
    wanted.shell = in.ConsumeIntegralInRange(0, 15) == 0;
    wanted.closesOnRequest = in.ConsumeBool();
    wanted.visible = in.ConsumeBool();
    const WindowHandle h = desktop.AddWindow(wanted);
    windows[h] = {wanted.title, wanted.process == SimDesktop::kOwnProcess, wanted.shell};
    order.insert(order.begin(), h);
  }

  TitleCollection titles;
  KillCount killCount = 0;
  SimLocalClock clock;
  CloseRecorder recorder(clock);
  const ListsOnly rules(desktop, ansi, lists);
  PassContext context{desktop, rules, titles, killCount, &recorder};
  RunPass(context);
  const std::string status = StatusText(killCount);
  Require(status == StatusText(killCount), "the status gives the count", status);

  std::vector<WindowHandle> expected;
  for (WindowHandle h : order) {
    const Made& w = windows[h];
    const std::string t = Normalised(w.title, ansi);
    if (t.size() >= 2 && !w.own && !w.shell && reference::Condemns(lists, t)) expected.push_back(h);
  }
  std::vector<WindowHandle> asked;
  for (const auto& r : desktop.Log()) {
    if (r.kind != SimDesktop::Request::Kind::Close) continue;
    const Made& w = windows.at(r.window);
    const std::string t = Normalised(w.title, ansi);
    const std::string detail = "window " + Quoted(w.title) + "\n" + Describe(lists);
    Require(!w.own, "the program's own windows are never asked to close", detail);
    Require(!w.shell, "the shell's windows are never asked to close", detail);
    for (const auto& never : lists[ListKind::NeverList])
      Require(t != never, "a title equal to a NeverList entry is never asked to close", detail);
    asked.push_back(r.window);
  }
  std::string detail = Describe(lists);
  for (WindowHandle h : order) detail += "window " + Quoted(windows[h].title) + "\n";
  Require(asked == expected, "a pass asks exactly the windows that the rules condemn, each once", detail);
  Require(killCount == static_cast<KillCount>(asked.size()), "every request is counted once", detail);

  // Windows of one title are one window each, so each request made one record.
  Require(recorder.Records().size() == asked.size(), "each request has its record", detail);
  for (const CloseRecord& r : recorder.Records()) {
    const Made& w = windows.at(r.window);
    const Ruling expectedRule = reference::Decide(lists, Normalised(w.title, ansi));
    const std::string what = "window " + Quoted(w.title) + "\n" + Describe(lists);
    Require(expectedRule && r.rule == *expectedRule, "the record names the deciding entry", what);
    Require(r.entry == lists.Entry(r.rule), "the record quotes the entry", what);
    Require(r.title == w.title.substr(0, w.title.find('\0')), "the record holds the title as read", what);
  }
  return 0;
}
