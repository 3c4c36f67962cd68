#pragma once
#include <string_view>

#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// The control of a window that a "premi" rule's button names: a button whose text, trimmed,
// without its mnemonic's "&" and a trailing "..." or "…", equals the name without regard to
// case, or, for the standard buttons of message boxes and dialogs (OK, Annulla, Sì, No, …,
// and the same words in English), the control with the standard command id. Null when the
// window has none. Whether it is enabled and shown is the caller's to look at.
const ChildControl* FindNamedButton(const ChildControls& controls, std::string_view buttonUtf8, const AnsiText& ansi);

}  // namespace quellix
