// The number reading and writing against references. The whole input is read as a text by
// the leading-number rule; its first eight bytes, taken as a double, are written as the
// frequency text is, with the ninth as the decimal separator.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/text_convert.hpp"
#include "fuzz_check.hpp"

using namespace quellix;
using fuzz::Quoted;
using fuzz::Require;

namespace {

// The leading-number rule written out plainly: blanks (space, tab, line feed) dropped
// anywhere; "&H" or "&O" and their digits; otherwise a sign, digits, a point and digits,
// and an exponent after E or D. The C library's strtod rounds the result, exactly.
double ReferenceNumber(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  std::size_t i = 0;
  auto run = [&](auto isDigit) {
    const std::size_t from = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return s.substr(from, i - from);
  };
  auto decimal = [](char c) { return c >= '0' && c <= '9'; };
  if (s.starts_with('&')) {
    i = 2;
    if (s.size() < 2) return 0;
    std::string hex;
    if (s[1] == 'h' || s[1] == 'H') {
      hex = run([](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    } else if (s[1] == 'o' || s[1] == 'O') {
      // Octal digits as bits, then the bits as hexadecimal digits.
      std::string bits;
      for (char c : run([](char c) { return c >= '0' && c <= '7'; }))
        for (int b = 2; b >= 0; --b) bits += static_cast<char>('0' + (((c - '0') >> b) & 1));
      bits.insert(0, (4 - bits.size() % 4) % 4, '0');
      for (std::size_t k = 0; k < bits.size(); k += 4)
        hex += "0123456789abcdef"[std::stoi(bits.substr(k, 4), nullptr, 2)];
    } else {
      return 0;
    }
    return hex.empty() ? 0 : std::strtod(("0x" + hex).c_str(), nullptr);
  }
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  const std::string whole = run(decimal);
  std::string fraction;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = run(decimal);
  }
  if (whole.empty() && fraction.empty()) return 0;
  number += whole + "." + fraction;
  if (i < s.size() && std::strchr("eEdD", s[i]) != nullptr && s[i] != '\0') {
    ++i;
    std::string sign;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++];
    const std::string exponent = run(decimal);
    if (!exponent.empty()) number += "e" + sign + exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

// The correctly rounded 15-digit text of the standard library, with an upper-case E and
// the given separator.
std::string ReferenceText(double value, char separator) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == '.') c = separator;
    else if (c == 'e') c = 'E';
  }
  return text;
}

template <typename Int>
std::optional<Int> ReferenceRounding(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::nearbyint(value);  // the default rounding: to nearest, ties to even
  if (r < std::numeric_limits<Int>::min() || r > std::numeric_limits<Int>::max()) return std::nullopt;
  return static_cast<Int>(r);
}

std::string Hex(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double read = LeadingNumber(text);
  const double expected = ReferenceNumber(text);
  Require(read == expected, "the leading number of a text is its exact value rounded once",
          Quoted(text) + " read " + Hex(read) + ", exactly " + Hex(expected));
  Require(RoundToInt16(read) == ReferenceRounding<std::int16_t>(read), "16-bit rounding, ties to even", Hex(read));
  Require(RoundToInt32(read) == ReferenceRounding<std::int32_t>(read), "32-bit rounding, ties to even", Hex(read));

  if (size >= 9) {
    double value;
    std::memcpy(&value, data, sizeof value);
    const char separator = static_cast<char>(data[8]);
    const std::string written = DoubleText(value, separator);
    Require(written == ReferenceText(value, separator), "the 15-digit text of every double is correctly rounded",
            Hex(value) + " written " + Quoted(written) + ", correctly " + Quoted(ReferenceText(value, separator)));
    // And it reads back as the double nearest to its digits.
    const std::string plain = DoubleText(value, '.');
    Require(LeadingNumber(plain) == std::strtod(plain.c_str(), nullptr), "a written number reads back exactly", plain);
  }
  return 0;
}
