#include "platform/forms/control_query.hpp"

#include <charconv>

#include "platform/forms/form.hpp"

namespace quellix {

std::optional<ControlQuery> ParseControlQuery(std::string_view text) {
  const auto first = text.find('/');
  if (first == std::string_view::npos || first == 0) return std::nullopt;
  ControlQuery query{std::string(text.substr(0, first)), {}, -1};
  std::string_view rest = text.substr(first + 1);
  const auto second = rest.find('/');
  if (second != std::string_view::npos) {
    const std::string_view index = rest.substr(second + 1);
    const char* end = index.data() + index.size();
    const auto [stop, error] = std::from_chars(index.data(), end, query.index);
    if (index.empty() || error != std::errc{} || stop != end || query.index < 0) return std::nullopt;
    rest = rest.substr(0, second);
  }
  if (rest.empty()) return std::nullopt;
  query.control = std::string(rest);
  return query;
}

std::optional<ControlPlace> PlaceOf(const Form& form, const ControlQuery& query) {
  if (form.Name() != query.form) return std::nullopt;
  const Control* control = form.FindControl(query.control, query.index);
  if (!control) return std::nullopt;
  return ControlPlace{control->FormBounds(), control->Shown()};
}

}  // namespace quellix
