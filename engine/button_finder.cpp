#include "engine/button_finder.hpp"

namespace quellix {

const ChildControl* FindNamedButton(const ChildControls&, std::string_view, const AnsiText&) { return nullptr; }

}  // namespace quellix
