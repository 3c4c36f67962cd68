#include "engine/button_finder.hpp"

#include <array>
#include <string>

#include "engine/text_convert.hpp"
#include "engine/window_text_reader.hpp"

namespace quellix {
namespace {

// A button's text, or the name the user wrote for it, as they are compared: trimmed, a
// trailing "..." or ellipsis left out, lower-cased in the code page; a button's text also
// without its mnemonic's "&" ("&&" is one "&"), which the user does not see.
std::string ButtonName(std::string_view text, const AnsiText& ansi, std::string_view ellipsis, bool mnemonic = true) {
  const std::string name = mnemonic ? WithoutMnemonics(text) : std::string(text);
  std::string_view trimmed = TrimSpaces(name);
  for (const std::string_view end : {std::string_view("..."), ellipsis})
    if (!end.empty() && trimmed.ends_with(end)) {
      trimmed.remove_suffix(end.size());
      break;
    }
  return ansi.Lower(TrimSpaces(trimmed));
}

// The standard buttons by their Italian and English names (UTF-8, lower case), with their
// ids: "Riprova" is a message box's Retry and also its Try Again.
struct StandardButton {
  std::string_view name;
  StandardCommand command;
  StandardCommand orElse;
};
using C = StandardCommand;
constexpr std::array<StandardButton, 20> kStandardButtons{{
    {"ok", C::Ok, C::Ok},
    {"annulla", C::Cancel, C::Cancel},
    {"cancel", C::Cancel, C::Cancel},
    {"sì", C::Yes, C::Yes},
    {"si", C::Yes, C::Yes},
    {"yes", C::Yes, C::Yes},
    {"no", C::No, C::No},
    {"interrompi", C::Abort, C::Abort},
    {"abort", C::Abort, C::Abort},
    {"riprova", C::Retry, C::TryAgain},
    {"retry", C::Retry, C::Retry},
    {"try again", C::TryAgain, C::TryAgain},
    {"ignora", C::Ignore, C::Ignore},
    {"ignore", C::Ignore, C::Ignore},
    {"continua", C::Continue, C::Continue},
    {"continue", C::Continue, C::Continue},
    {"chiudi", C::Close, C::Close},
    {"close", C::Close, C::Close},
    {"guida", C::Help, C::Help},
    {"help", C::Help, C::Help},
}};

// The first of the controls for which wanted holds, a shown one before a hidden one.
template <typename Wanted>
const ChildControl* FirstButton(const ChildControls& read, Wanted wanted) {
  const ChildControl* hidden = nullptr;
  for (const auto& control : read.controls) {
    if (!IsOfClass(control, "Button") || !wanted(control)) continue;
    if (control.visible) return &control;
    if (!hidden) hidden = &control;
  }
  return hidden;
}

}  // namespace

const ChildControl* FindNamedButton(const ChildControls& controls, std::string_view buttonUtf8, const AnsiText& ansi) {
  // A code page without the ellipsis would give "?", which a button's text may end in.
  std::string ellipsis = ansi.FromUtf8("…");
  if (ansi.ToUtf8(ellipsis) != "…") ellipsis.clear();
  const std::string name = ButtonName(ansi.FromUtf8(buttonUtf8), ansi, ellipsis, false);
  if (name.empty()) return nullptr;
  if (const ChildControl* byText = FirstButton(
          controls, [&](const ChildControl& control) { return ButtonName(control.text, ansi, ellipsis) == name; }))
    return byText;
  for (const auto& standard : kStandardButtons) {
    if (ansi.FromUtf8(standard.name) != name) continue;
    for (const StandardCommand command : {standard.command, standard.orElse})
      if (const ChildControl* byId = FirstButton(controls, [&](const ChildControl& control) {
            return control.commandId == static_cast<int>(command);
          }))
        return byId;
    return nullptr;
  }
  return nullptr;
}

}  // namespace quellix
