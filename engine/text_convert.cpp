#include "engine/text_convert.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace quellix {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The characters of text without its blanks, read one at a time.
class BlankSkippingReader {
 public:
  explicit BlankSkippingReader(std::string_view text) : text_(text) { SkipBlanks(); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Next() {
    ++pos_;
    SkipBlanks();
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
  int v = -1;
  if (IsDigit(c)) v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

double ReadRadixNumber(BlankSkippingReader& in, int base) {
  double value = 0;
  for (int d; (d = DigitValue(in.Peek(), base)) >= 0; in.Next()) value = value * base + d;
  return value;
}

double ReadDecimalNumber(BlankSkippingReader& in) {
  // The digits are gathered as text so that strtod rounds the value exactly once.
  std::string digits;
  if (in.Peek() == '+' || in.Peek() == '-') {
    digits += in.Peek();
    in.Next();
  }
  while (IsDigit(in.Peek())) {
    digits += in.Peek();
    in.Next();
  }
  if (in.Peek() == '.') {
    digits += '.';
    in.Next();
    while (IsDigit(in.Peek())) {
      digits += in.Peek();
      in.Next();
    }
  }
  const char e = in.Peek();
  if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
    std::string exponent = "e";
    in.Next();
    if (in.Peek() == '+' || in.Peek() == '-') {
      exponent += in.Peek();
      in.Next();
    }
    bool any = false;
    while (IsDigit(in.Peek())) {
      exponent += in.Peek();
      in.Next();
      any = true;
    }
    if (any) digits += exponent;
  }
  // strtod reads the longest valid prefix; "-" or "." alone read as 0.
  return std::strtod(digits.c_str(), nullptr);
}

template <typename Int>
std::optional<Int> RoundTiesToEven(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < static_cast<double>(std::numeric_limits<Int>::min()) ||
      whole > static_cast<double>(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(whole);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  BlankSkippingReader in(text);
  if (in.Peek() == '&') {
    in.Next();
    const char prefix = in.Peek();
    if (prefix == 'h' || prefix == 'H') {
      in.Next();
      return ReadRadixNumber(in, 16);
    }
    if (prefix == 'o' || prefix == 'O') {
      in.Next();
      return ReadRadixNumber(in, 8);
    }
    return 0;
  }
  return ReadDecimalNumber(in);
}

std::optional<std::int16_t> RoundToInt16(double value) { return RoundTiesToEven<std::int16_t>(value); }
std::optional<std::int32_t> RoundToInt32(double value) { return RoundTiesToEven<std::int32_t>(value); }

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string IntegerText(std::int64_t value) {
  char buffer[24];
  const int n = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string DoubleText(double value, char decimalSeparator) {
  if (value == 0) return "0";  // also -0
  char buffer[40];
  const int n = std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text(buffer, static_cast<std::size_t>(n));
  // %G keeps two exponent digits at least ("1E-05"); the point is the C locale's.
  for (char& c : text)
    if (c == '.') c = decimalSeparator;
  return text;
}

}  // namespace quellix
