/*
 * Checks the conversions between text and numbers: reading a number from the front of a text,
 * rounding to 16 and 32 bits, trimming, and writing numbers as decimal text. Tables of chosen
 * inputs fix the rules, then seeded random values are compared with the C library's snprintf and
 * strtod as the reference. Outside the first table results are compared exactly, because an error
 * of one unit in the last place is what the tests look for. The tests share no state, so their
 * order does not matter.
 */
#include "engine/text_convert.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace quellix {
namespace {

// Spaces, tabs and line feeds are skipped even between digits, so "\t4\n2" gives 42, but a
// carriage return ends the run and "\r5" gives 0. An exponent may be marked by E or D and counts
// only with digits after it: "1e+" gives 1. "&H" opens hexadecimal and "&O" octal digits, and
// "&o8" gives 0 because 8 is no octal digit. Text without a number gives 0.
TEST(LeadingNumber, ReadsTheLongestLeadingRun) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {"abc", 0},        {" 12 ", 12},      {"-1 ", -1},     {"+7", 7},
      {"1 2 3", 123},   {"\t4\n2", 42},    {"2.5", 2.5},      {".5", 0.5},     {"5.", 5},
      {"2,5", 2},       {"1e3", 1000},     {"1E+2x", 100},    {"25e-1", 2.5},  {"3D2", 300},
      {"1e", 1},        {"1e+", 1},        {"&H1F", 31},      {"&hff", 255},   {"&O17", 15},
      {"&o8", 0},       {"&X1", 0},        {"- 3", -3},       {"--3", 0},      {"1.2.3", 1.2},
      {"12abc", 12},    {"0x10", 0},       {"\r5", 0},
  };
  // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place; the later tests
  // demand the exact double.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
}

TEST(Rounding, TiesGoToTheEvenNeighbourAndTheRangeHolds) {
  EXPECT_EQ(RoundToInt16(2.5), 2);
  EXPECT_EQ(RoundToInt16(3.5), 4);
  EXPECT_EQ(RoundToInt16(-2.5), -2);
  EXPECT_EQ(RoundToInt16(-3.5), -4);
  EXPECT_EQ(RoundToInt16(2.4999), 2);
  EXPECT_EQ(RoundToInt16(2.5001), 3);
  // The limits apply to the rounded value: 32767.4 rounds to 32767 and fits, 32767.5 is a tie that
  // goes to the even 32768 and gives nullopt, and -32768.5 goes to the even -32768, which still
  // fits.
  EXPECT_EQ(RoundToInt16(32767.4), 32767);
  EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);
  EXPECT_EQ(RoundToInt16(-32768.5), -32768);
  EXPECT_EQ(RoundToInt16(-32769), std::nullopt);
  EXPECT_EQ(RoundToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the negated literal
  // would have a wider type.
  EXPECT_EQ(RoundToInt32(-2147483648.0), -2147483647 - 1);
  EXPECT_EQ(RoundToInt32(INFINITY), std::nullopt);
  EXPECT_EQ(RoundToInt32(NAN), std::nullopt);
}

TEST(TrimSpaces, RemovesOnlyCode32AtBothEnds) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimSpaces("    "), "");
  EXPECT_EQ(TrimSpaces(""), "");
}

TEST(DecimalText, IntegersAndDoublesAsTheUserReadsThem) {
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(-42), "-42");
  EXPECT_EQ(IntegerText(9000000000LL), "9000000000");
  // At most 15 significant digits are kept and trailing zeros are dropped. Plain notation runs
  // from 0.0001 up to 15 whole digits; 1e15 and 1e-5 fall outside it and get an exponent of at
  // least two digits.
  struct Case {
    double value;
    char separator;
    const char* text;
  } cases[] = {
      {1000.0 / 500, '.', "2"},
      {1000.0 / 333, '.', "3.003003003003"},
      {1000.0 / 333, ',', "3,003003003003"},
      {1000.0 / 166, '.', "6.02409638554217"},
      {1000.0 / 6, '.', "166.666666666667"},
      {0.5, ',', "0,5"},
      {-0.25, '.', "-0.25"},
      {0.0, '.', "0"},
      {1e15, '.', "1E+15"},
      {1e-5, '.', "1E-05"},
      {0.0001, '.', "0.0001"},
      {123456789012345.0, '.', "123456789012345"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleText(c.value, c.separator), c.text) << c.value;
}

// The conversions agree exactly with the C library's, which the program does without to
// stay small.
TEST(DecimalText, EqualsTheCorrectlyRoundedTextOfTheCLibrary) {
  // A fixed seed makes a failure repeatable with the same standard library; another library's
  // distributions may turn the same random bits into other values.
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 20);
  auto expectLikePrintf = [](double v) {
    char expected[40];
    // The longest text, such as -1.23456789012345E-308, has 22 characters, so the buffer holds it
    // with its NUL. snprintf writes a point because a program starts in the C locale.
    std::snprintf(expected, sizeof expected, "%.15G", v);
    EXPECT_EQ(DoubleText(v, '.'), expected) << std::hexfloat << v;
  };
  for (int i = 0; i < 20000; ++i) expectLikePrintf(mantissa(random) * std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1));
  for (int interval = 1; interval <= 5000; ++interval) expectLikePrintf(1000.0 / interval);
  // Whole bit patterns: subnormals, the extremes and everything between.
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(random());
    // Infinities and NaN have no digits to compare. The test against 0 also drops -0, which printf
    // would write with a minus sign.
    if (std::isfinite(v) && v != 0) expectLikePrintf(v);
  }
  // Rounding either of the last two values up at 15 digits would carry through every nine, to
  // 1E+23 and to 0.0001, and the second would also change from exponent to plain notation.
  for (double v : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::denorm_min(), 9.999999999999995e22, 0.00009999999999999995})
    expectLikePrintf(v);
}

// Frequencies whose last digit a scaling in extended precision got wrong, and values just
// beside a 15-digit tie.
TEST(DecimalText, TheLastDigitOfFrequenciesIsRoundedOnce) {
  struct Case {
    int interval;
    const char* text;
  } cases[] = {
      {25207, "0.0396715198159241"},   {102817, "0.00972601807094157"}, {157117, "0.00636468364339951"},
      {160353, "0.00623624129264809"}, {208676, "0.00479211792443789"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleText(1000.0 / c.interval, '.'), c.text) << c.interval;
  // Where an x87 unit rounds 1000 / interval twice, the quotient rounded once.
  for (int interval : {101666, 105894, 128648, 213343, 231646, 3, 7, 25207, 2147483647})
    EXPECT_EQ(RoundedQuotient(1000, interval), 1000.0 / interval) << interval;
  EXPECT_EQ(RoundedQuotient(-1, 3), -1.0 / 3);
  EXPECT_EQ(RoundedQuotient(0, 5), 0.0);
  EXPECT_EQ(DoubleText(RoundedQuotient(1000, 101666), '.'), "0.00983613007298408");
  // 0.5 + 2^-53 lies above the tie 0.500000000000000|5 of 16 digits; 2^-1 - 2^-54 below it.
  EXPECT_EQ(DoubleText(0.1 + 0.2, ','), "0,3");
  // These two literals become neighbouring doubles, 1 + 22 * 2^-52 and 1 + 23 * 2^-52, on either
  // side of the tie at 1.000000000000005.
  EXPECT_EQ(DoubleText(1.0000000000000049, '.'), "1");
  EXPECT_EQ(DoubleText(1.0000000000000051, '.'), "1.00000000000001");
  // This value is an exact tie. Rounding up gives a sixteenth whole digit, so the notation changes
  // as well.
  EXPECT_EQ(DoubleText(999999999999999.5, '.'), "1E+15");
  EXPECT_EQ(DoubleText(999999999999999.4, '.'), "999999999999999");
}

TEST(LeadingNumber, RoundsEveryDecimalTextOnceAsTheCLibrary) {
  std::mt19937_64 random(54321);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::uniform_real_distribution<double>(0, 1)(random) *
                     std::pow(10.0, std::uniform_int_distribution<int>(-8, 12)(random));
    char text[40];
    std::snprintf(text, sizeof text, i % 3 ? "%.17g" : "%.6f", v);
    EXPECT_EQ(LeadingNumber(text), std::strtod(text, nullptr)) << text;
  }
  // Texts beside a halfway point between two doubles, long digit runs, the edges of the range.
  const std::string longHalf = "9007199254740993" + std::string(800, '0');  // 2^53 + 1, a tie
  // 2.4703282292062327e-324 lies just under half the smallest subnormal and becomes 0, while the
  // next text lies just over it and becomes that subnormal. In the last text only the final 1,
  // after 900 zeros, breaks the tie, so no digit may be dropped unseen.
  const std::string texts[] = {
      "9007199254740993", "9007199254740995", "9007199254740993.0000000000000000000000001",
      "123456789012345678901234", "1.7976931348623157e308", "1.7976931348623158e308",
      "1.797693134862315807e308", "2.2250738585072011e-308", "2.2250738585072012e-308",
      "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
      "0.1", "1e23", "8.589973e9", "0.000000000000000000000000000000000001234",
      longHalf, longHalf + "1", longHalf.substr(0, 16) + "." + std::string(900, '0') + "1",
  };
  for (const auto& t : texts) EXPECT_EQ(LeadingNumber(t), std::strtod(t.c_str(), nullptr)) << t;
  EXPECT_EQ(LeadingNumber("-9007199254740993"), -9007199254740992.0);
  // The digits alone stand for about 9e815, past the range of a double, and the exponent brings
  // them back to the tie 2^53 + 1. Overflow can be decided only once the exponent is applied.
  EXPECT_EQ(LeadingNumber(longHalf + "e-800"), 9007199254740992.0);
  EXPECT_EQ(LeadingNumber("9 007 199 254 740 993 D 0"), 9007199254740992.0);
}

TEST(LeadingNumber, HexadecimalAndOctalDigitsAreRoundedOnce) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"&H20000000000001", 9007199254740992.0},   // 2^53 + 1: a tie, to the even 2^53
      {"&H20000000000003", 9007199254740996.0},   // 2^53 + 3: a tie, to the even 2^53 + 4
      {"&H200000000000011", 0x1.0000000000001p+57},  // 2^57 + 17: above the tie at 2^57 + 16
      {"&H20000000000001000000001", 0x1.0000000000001p+89},  // 2^89 + 2^36 + 1: past a tie by 1
      {"&H20000000000001000000000", 0x1p+89},                // 2^89 + 2^36: the tie, to the even
      {"&O1000000000000000001", 18014398509481984.0},       // 2^54 + 1
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
  // 300 hexadecimal digits reach almost 2^1200, beyond the 2^1024 where doubles end.
  EXPECT_TRUE(std::isinf(LeadingNumber("&H" + std::string(300, 'F'))));
}

}  // namespace
}  // namespace quellix
