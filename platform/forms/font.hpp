#pragma once
#include <string>

namespace quellix {

struct Font {
  std::string face = "MS Sans Serif";
  int size = 8;  // points
  int weight = 400;
  bool underline = false;
  bool Bold() const { return weight >= 700; }
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace quellix
