#pragma once
#include <string>
#include <string_view>

#include "engine/filter_lists.hpp"
#include "engine/rule_set.hpp"
#include "platform/ansi_text.hpp"

namespace quellix {

// What a pass would do with a title under some lists, told before it acts.
struct TitleVerdict {
  enum class Kind {
    Empty,      // nothing to judge: the field is empty
    TooShort,   // under two characters once trimmed: never collected, never closed
    Condemned,  // rule names the entry or line that acts on it: closes it, or, by program, presses or minimises
    Spared,     // rule names the NeverList entry or the "mai" line that keeps it
    LeftAlone,  // no rule speaks of it
  };
  Kind kind = Kind::Empty;
  Ruling rule;
  friend bool operator==(const TitleVerdict&, const TitleVerdict&) = default;
};

// The verdict on a normalised title, by the same decision as a pass, as a shown window of
// program would have it (a null program: one that cannot be read).
TitleVerdict JudgeTitle(const RuleSet& rules, std::string_view normalisedTitle, const std::string* program = nullptr);

// A title typed or pasted by the user (UTF-8), as a window would hold it in the code page,
// then trimmed and lower-cased as a pass takes it. A window's text ends at its first NUL.
std::string TypedTitle(const AnsiText& ansi, std::string_view utf8);
// The verdict on a typed title, beside a typed program's file name (UTF-8; empty: none).
TitleVerdict JudgeTypedTitle(const RuleSet& rules, std::string_view utf8, std::string_view programUtf8 = {});

// The verdict for the user (UTF-8): "Chiusa da «Con la parola»: offerta", "Mai chiusa:
// «Diverso da»: posta in arrivo", "Lasciata stare: ...", "Troppo corta: ..."; empty for
// an empty field; "Chiusa da «Programma»: updater.exe, Con la parola: aggiornamento" for a
// rule by program, "Premerebbe «Più tardi», da «Programma»: ..." and "Ridurrebbe a icona,
// da «Programma»: ..." for a press and a minimise. rules are those that the verdict's rule
// points into.
std::string VerdictText(const TitleVerdict& verdict, const RuleSet& rules);

// What the verdict's rule does, as the verdicts begin (UTF-8): "Chiusa da «Uguale a»",
// "Premerebbe «Più tardi»", "Ridurrebbe a icona"; empty for a rule that acts on nothing.
std::string ActionText(const DecidingRule& rule, const RuleSet& rules);

// An entry as a view names it (UTF-8, on one line, cut when long); "(voce vuota)" for the
// empty one, which would otherwise show as nothing.
std::string ShownEntry(std::string_view entry, const AnsiText& ansi);

inline constexpr const char* kLeftAloneVerdict = "Lasciata stare: nessuna regola la riguarda";
inline constexpr const char* kTooShortVerdict = "Troppo corta: i titoli di meno di due caratteri non sono mai chiusi";

}  // namespace quellix
