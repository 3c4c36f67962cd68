#include "platform/sim/cp1252_text.hpp"

namespace quellix {
namespace {

unsigned char LowerCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);  // À..Þ but ×
  switch (c) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return c;
  }
}

}  // namespace

std::string Cp1252Text::Lower(std::string_view text) const {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(LowerCp1252(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace quellix
