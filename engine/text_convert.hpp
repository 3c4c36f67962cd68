#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellix {

// The leading number of a text: blanks (space, tab, line feed) anywhere are skipped; then
// an optional sign, digits, an optional "." with digits and an optional exponent (E or D),
// or a hexadecimal or octal number after "&H" or "&O". Reading stops at the first character
// that cannot continue the number; a text without one gives 0. A number too large for a
// double gives an infinity, which no rounding below accepts.
double LeadingNumber(std::string_view text);
// Whether the text holds such a number at all: blanks aside, a digit after an optional sign
// and an optional ".", or a digit of its base after "&H" or "&O".
bool StartsWithNumber(std::string_view text);

// dividend / divisor (not zero) rounded once to the nearest double, ties to even, as the
// division of two doubles is meant to be. An x87 unit at its default width rounds that
// division twice, and once in a few ten thousand intervals 1000 / interval gets another
// last bit.
double RoundedQuotient(std::int64_t dividend, std::int64_t divisor);

// To the nearest integer, a value exactly halfway going to the even neighbour; nothing
// when the result lies outside the type's range.
std::optional<std::int16_t> RoundToInt16(double value);
std::optional<std::int32_t> RoundToInt32(double value);

// Without the spaces (code 32) at both ends; tabs and other blanks stay.
std::string_view TrimSpaces(std::string_view text);

// Decimal digits with a leading "-" for a negative value, no blank, no leading zeros.
std::string IntegerText(std::int64_t value);

// At most 15 significant digits, no trailing zeros, the given decimal separator; an
// exponent ("1E+15", "1E-05") outside the range that plain digits show.
std::string DoubleText(double value, char decimalSeparator);

}  // namespace quellix
