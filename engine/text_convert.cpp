#include "engine/text_convert.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/big_unsigned.hpp"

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

// Through unsigned arithmetic, so that the lowest value has one too.
std::uint64_t Magnitude(std::int64_t v) { return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
  int v = -1;
  if (IsDigit(c)) v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Wide enough for every ratio below: the longest is a 781-digit text of a value near the
// smallest double, about 3,800 bits.
using Big = BigUnsigned<128>;

constexpr std::uint64_t kBit53 = std::uint64_t{1} << 53;

// The double nearest to (mantissa + rest) x 2^exponent, a tie going to the even neighbour;
// rest is the part below mantissa's last unit. Integer arithmetic only, so that the result
// is the same whatever width the compiler gives long double or the x87 unit works at.
double RoundToDouble(std::uint64_t mantissa, std::int64_t exponent, Rest rest) {
  const auto bitLength = [](std::uint64_t x) { return static_cast<int>(std::bit_width(x)); };
  // Keep 53 bits, and no bit below 2^-1074, the last place of the smallest double.
  const std::int64_t drop = std::max<std::int64_t>(bitLength(mantissa) - 53, -1074 - exponent);
  if (drop > 64) return 0;
  if (drop > 0) {
    const std::uint64_t dropped = drop == 64 ? mantissa : mantissa & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    if (dropped > half || (dropped == half && rest != Rest::Zero)) {
      rest = Rest::AboveHalf;
    } else if (dropped == half) {
      rest = Rest::Half;
    } else if (dropped != 0 || rest != Rest::Zero) {
      rest = Rest::BelowHalf;
    }
    mantissa = drop == 64 ? 0 : mantissa >> drop;
    exponent += drop;
  }
  if (rest == Rest::AboveHalf || (rest == Rest::Half && (mantissa & 1) != 0)) {
    if (++mantissa == kBit53) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  if (mantissa == 0) return 0;
  if (exponent + bitLength(mantissa) > 1024) return HUGE_VAL;
  return std::ldexp(static_cast<double>(mantissa), static_cast<int>(exponent));  // exact
}

// numerator / denominator (neither zero), rounded once.
double RoundRatio(Big numerator, Big denominator) {
  // A quotient of 63 or 64 bits, and its binary exponent.
  const int scale = numerator.BitLength() - denominator.BitLength() - 63;
  if (scale >= 0) {
    denominator.ShiftLeft(scale);
  } else {
    numerator.ShiftLeft(-scale);
  }
  const ExactQuotient q = DivideExactly(numerator, denominator);
  return RoundToDouble(q.quotient, scale, q.rest);
}

// Hexadecimal or octal digits, rounded once. Past 56 bits a digit only scales the value
// and tells whether anything below the kept bits is not zero.
double ReadRadixNumber(BlankSkippingReader& in, int base) {
  const int bitsPerDigit = base == 16 ? 4 : 3;
  std::uint64_t mantissa = 0;
  std::int64_t exponent = 0;
  bool inexact = false;
  for (int d; (d = DigitValue(in.Peek(), base)) >= 0; in.Next()) {
    if (mantissa < (std::uint64_t{1} << 56)) {
      mantissa = mantissa * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    } else {
      exponent += bitsPerDigit;
      inexact = inexact || d != 0;
    }
  }
  return RoundToDouble(mantissa, exponent, inexact ? Rest::BelowHalf : Rest::Zero);
}

// A halfway point between two doubles has at most 768 significant digits, so the digits
// past this many only matter as "some of them are not zero".
constexpr std::size_t kKeptDigits = 780;

// digits x 10^exponent, rounded once; digits has no leading zero; inexact: digits not zero
// were dropped after them.
double ExactDecimal(std::string_view digits, bool inexact, std::int64_t exponent) {
  if (digits.empty()) return 0;
  const auto count = static_cast<std::int64_t>(digits.size());
  if (count + exponent > 310) return HUGE_VAL;  // at least 10^309
  if (count + exponent < -330) return 0;        // below 10^-330, less than half the smallest double
  Big numerator;
  for (char c : digits) numerator.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
  if (inexact) {
    // A last digit 1 stands for the dropped ones: it lies strictly between the same two
    // neighbours of the kept digits, and no halfway point does.
    numerator.MultiplyAdd(10, 1);
    --exponent;
  }
  Big denominator(1);
  if (exponent >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<int>(exponent));
  } else {
    denominator.MultiplyByPowerOfTen(static_cast<int>(-exponent));
  }
  return RoundRatio(numerator, denominator);
}

double ReadDecimalNumber(BlankSkippingReader& in) {
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Next();
  }
  std::string digits;  // significant digits, without the leading zeros
  bool inexact = false;
  std::int64_t exponent = 0;  // of ten, applied to digits
  auto digit = [&](char c, bool fraction) {
    if (digits.empty() && c == '0') {
      if (fraction) --exponent;
    } else if (digits.size() < kKeptDigits) {
      digits += c;
      if (fraction) --exponent;
    } else {
      inexact = inexact || c != '0';
      if (!fraction) ++exponent;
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
    // Far past any double's range, yet far from the limits of the sum.
    constexpr std::int64_t kWrittenCap = 1000000000000000;
    std::int64_t written = 0;
    while (IsDigit(in.Peek())) {
      if (written < kWrittenCap) written = written * 10 + (in.Peek() - '0');
      in.Next();
    }
    exponent += negativeExponent ? -written : written;
  }
  const double value = ExactDecimal(digits, inexact, exponent);
  return negative ? -value : value;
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

// After an "&": 16 for "H", 8 for "O", the letter then read; 0 for anything else.
int RadixAfterAmpersand(BlankSkippingReader& in) {
  const char prefix = in.Peek();
  const int base = prefix == 'h' || prefix == 'H' ? 16 : prefix == 'o' || prefix == 'O' ? 8 : 0;
  if (base) in.Next();
  return base;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  BlankSkippingReader in(text);
  if (in.Peek() == '&') {
    in.Next();
    const int base = RadixAfterAmpersand(in);
    return base ? ReadRadixNumber(in, base) : 0;
  }
  return ReadDecimalNumber(in);
}

bool StartsWithNumber(std::string_view text) {
  BlankSkippingReader in(text);
  if (in.Peek() == '&') {
    in.Next();
    const int base = RadixAfterAmpersand(in);
    return base && DigitValue(in.Peek(), base) >= 0;
  }
  if (in.Peek() == '+' || in.Peek() == '-') in.Next();
  if (in.Peek() == '.') in.Next();
  return IsDigit(in.Peek());
}

double RoundedQuotient(std::int64_t dividend, std::int64_t divisor) {
  const double q = dividend == 0 ? 0 : RoundRatio(Big(Magnitude(dividend)), Big(Magnitude(divisor)));
  return (dividend < 0) != (divisor < 0) ? -q : q;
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
  std::uint64_t magnitude = Magnitude(value);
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
  constexpr std::uint64_t kLowest = 100000000000000;   // 10^14, the lowest 15-digit number
  constexpr std::uint64_t kBeyond = 1000000000000000;  // 10^15
  // value = mantissa x 2^binaryExponent exactly.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased != 0 ? fraction | (std::uint64_t{1} << 52) : fraction;
  const int binaryExponent = biased != 0 ? biased - 1075 : -1074;
  // The decimal exponent, from the top bit's: log10(2) is about 1233 / 4096. The estimate is
  // at most two below or one above; the loop finds the one that gives 15 whole digits.
  int exponent = ((binaryExponent + static_cast<int>(std::bit_width(mantissa)) - 1) * 1233) >> 12;
  ExactQuotient scaled{};
  for (;;) {
    // value / 10^(exponent - 14) as a ratio of integers.
    Big numerator(mantissa);
    Big denominator(1);
    if (binaryExponent >= 0) {
      numerator.ShiftLeft(binaryExponent);
    } else {
      denominator.ShiftLeft(-binaryExponent);
    }
    const int power = exponent - (kDigits - 1);
    if (power >= 0) {
      denominator.MultiplyByPowerOfTen(power);
    } else {
      numerator.MultiplyByPowerOfTen(-power);
    }
    scaled = DivideExactly(numerator, denominator);
    if (scaled.quotient >= kBeyond) {
      ++exponent;
    } else if (scaled.quotient < kLowest) {
      --exponent;
    } else {
      break;
    }
  }
  // To the nearest, a tie to the even neighbour, as printf rounds.
  std::uint64_t digits = scaled.quotient;
  if (scaled.rest == Rest::AboveHalf || (scaled.rest == Rest::Half && digits % 2 != 0)) ++digits;
  if (digits == kBeyond) {  // a rounding that reached the next power of ten
    digits = kLowest;
    ++exponent;
  }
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
