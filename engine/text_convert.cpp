#include "engine/text_convert.hpp"

#include <cmath>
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

// The exact powers of ten that a double holds.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa x 10^exponent. Where both fit the exact range (a mantissa of 53 bits, a power
// of ten up to 22) one multiplication or division rounds it exactly once; elsewhere the
// extended precision keeps the error far below what a count or an interval can show.
double Scale(std::uint64_t mantissa, int exponent) {
  if (mantissa == 0) return 0;
  if (mantissa <= (1ull << 53) && exponent >= -22 && exponent <= 22) {
    const double m = static_cast<double>(mantissa);
    return exponent >= 0 ? m * kExactPowers[exponent] : m / kExactPowers[-exponent];
  }
  if (exponent > 400) return HUGE_VAL;
  if (exponent < -400) return 0;
  return static_cast<double>(static_cast<long double>(mantissa) * std::pow(10.0L, exponent));
}

double ReadDecimalNumber(BlankSkippingReader& in) {
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Next();
  }
  std::uint64_t mantissa = 0;
  int exponent = 0;  // of ten, applied to the mantissa
  // 19 digits are kept; an integer digit beyond them only scales the number, a fraction
  // digit beyond them is dropped.
  constexpr std::uint64_t kRoom = 1000000000000000000ull;
  auto digit = [&](char c, bool fraction) {
    if (mantissa < kRoom) {
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      if (fraction) --exponent;
    } else if (!fraction) {
      ++exponent;
    }
  };
  while (IsDigit(in.Peek())) {
    digit(in.Peek(), false);
    in.Next();
  }
  if (in.Peek() == '.') {
    in.Next();
    while (IsDigit(in.Peek())) {
      digit(in.Peek(), true);
      in.Next();
    }
  }
  const char e = in.Peek();
  if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
    in.Next();
    bool negativeExponent = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      negativeExponent = in.Peek() == '-';
      in.Next();
    }
    int written = 0;
    while (IsDigit(in.Peek())) {
      if (written < 100000) written = written * 10 + (in.Peek() - '0');
      in.Next();
    }
    exponent += negativeExponent ? -written : written;
  }
  const double value = Scale(mantissa, exponent);
  return negative ? -value : value;
}

long double ExactPowerOfTen(int n) {
  long double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

long double ScaleByPowerOfTen(long double a, int power) {
  if (power > 27 || power < -27) return a * std::pow(10.0L, power);
  return power >= 0 ? a * ExactPowerOfTen(power) : a / ExactPowerOfTen(-power);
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
  char* p = buffer + sizeof buffer;
  // Through the unsigned magnitude, so that the lowest value has one too.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  return std::string(p, buffer + sizeof buffer);
}

std::string DoubleText(double value, char decimalSeparator) {
  if (value == 0 || !std::isfinite(value)) return "0";  // also -0
  constexpr int kDigits = 15;
  const long double a = std::fabs(static_cast<long double>(value));
  // The decimal exponent and the 15 significant digits, rounded to nearest, ties to even.
  // Powers of ten up to 10^27 are exact in extended precision, so a value that is a tie in
  // decimal stays one.
  int exponent = static_cast<int>(std::floor(std::log10(a)));
  std::uint64_t digits = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const long double scaled = ScaleByPowerOfTen(a, kDigits - 1 - exponent);
    digits = static_cast<std::uint64_t>(std::nearbyint(scaled));  // ties to even, as printf
    if (digits >= 1000000000000000ull) {
      ++exponent;
    } else if (digits < 100000000000000ull) {
      --exponent;
    } else {
      break;
    }
  }
  if (digits >= 1000000000000000ull) digits /= 10;  // a rounding that reached the next power
  std::string text = IntegerText(static_cast<std::int64_t>(digits));  // 15 digits
  while (text.size() > 1 && text.back() == '0') text.pop_back();

  std::string out = value < 0 ? "-" : "";
  if (exponent < -4 || exponent >= kDigits) {
    // As the C library's %G writes it: one digit, the rest after the point, E, the sign
    // and at least two digits of exponent.
    out += text[0];
    if (text.size() > 1) {
      out += decimalSeparator;
      out += text.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = IntegerText(exponent < 0 ? -exponent : exponent);
    if (e.size() < 2) out += '0';
    out += e;
  } else if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (text.size() <= whole) {
      out += text + std::string(whole - text.size(), '0');
    } else {
      out += text.substr(0, whole);
      out += decimalSeparator;
      out += text.substr(whole);
    }
  } else {
    out += '0';
    out += decimalSeparator;
    out += std::string(static_cast<std::size_t>(-exponent - 1), '0');
    out += text;
  }
  return out;
}

}  // namespace quellix
