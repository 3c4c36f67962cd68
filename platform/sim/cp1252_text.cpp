/*
 * Converts text between Windows-1252 bytes and UTF-8 and lower-cases it byte by byte, with no call
 * to the system. Both conversions rest on one table for the bytes 0x80 to 0x9F, read by index one
 * way and searched the other way; outside that range a byte equals its code point. Nothing here
 * reports a failure: input that has no byte in the code page comes out as a question mark.
 */
#include "platform/sim/cp1252_text.hpp"

namespace quellix {
namespace {

unsigned char LowerCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Without the exception, 0xD7 would become 0xF7, the division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);  // À..Þ but ×
  switch (c) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return c;
  }
}

// The characters of 0x80 to 0x9F; the five that the code page leaves out stand for
// themselves, as Windows converts them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string Cp1252Text::ToUtf8(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const char16_t u = c >= 0x80 && c <= 0x9F ? kHighControls[c - 0x80] : c;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      // Byte 0x80 takes this branch: the table gives 0x20AC, which is written as E2 82 AC.
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string Cp1252Text::FromUtf8(std::string_view utf8) const {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence, such
    // as a stray continuation byte.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t u = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool whole = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      whole = (next & 0xC0) == 0x80;
      u = (u << 6) | (next & 0x3F);
    }
    // A broken sequence uses up one byte only, so reading resumes at the very next one. A text cut
    // off after E2 82 therefore gives two question marks.
    i += whole ? length : 1;
    char byte = '?';
    // Code points 0x80 to 0x9F must not be copied straight, since those bytes mostly mean other
    // characters; they go through the table, where only the five unassigned ones match.
    if (whole && (u < 0x80 || (u >= 0xA0 && u <= 0xFF))) {
      byte = static_cast<char>(u);
    } else if (whole) {
      for (std::size_t k = 0; k < 32; ++k)
        if (kHighControls[k] == u) byte = static_cast<char>(0x80 + k);
    }
    out += byte;
  }
  return out;
}

std::string Cp1252Text::Lower(std::string_view text) const {
  std::string out(text);
  LowerInPlace(out);
  return out;
}

void Cp1252Text::LowerInPlace(std::string& text) const {
  for (char& c : text) c = static_cast<char>(LowerCp1252(static_cast<unsigned char>(c)));
}

}  // namespace quellix
