#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/geometry.hpp"

namespace quellix {

class Control;
class Form;

// Another program asks where a control lies, by the names that the layout tables give: the
// form's, the control's, and its index in an indexed group ("frmOptions/verdetto",
// "frmOptions/PTab/4", "frmMain/Cmd/0"). The end-to-end tests ask so, instead of writing
// the control's pixels a second time.
struct ControlQuery {
  std::string form;
  std::string control;
  int index = -1;  // a control of no indexed group
};

// "form/control" or "form/control/index"; nothing for any other text.
std::optional<ControlQuery> ParseControlQuery(std::string_view text);

struct ControlPlace {
  TwipRect area;       // relative to the form's client area
  bool shown = false;  // visible, and inside visible containers
};

// The control that the query names, when this is the form it names.
std::optional<ControlPlace> PlaceOf(const Form& form, const ControlQuery& query);

}  // namespace quellix
