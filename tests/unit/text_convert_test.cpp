/*
 * Checks the engine's own conversions between text and numbers: reading a number from the start of
 * a text, rounding to 16 and 32 bits, trimming spaces and writing decimals. Tables of fixed cases
 * pin the edges, then seeded random values are compared with what snprintf and strtod give. The
 * tests share no state, so their order does not matter. Where the last digit may differ from the C
 * library's, a tolerance replaces the comparison of texts.
 */
#include "engine/text_convert.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace quellix {
namespace {

// Spaces, tabs and line feeds are skipped even between digits, so "1 2 3" reads as 123, but a
// carriage return is not and "\r5" gives 0. An exponent without digits is dropped, and a comma
// ends the number.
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
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
}

// The range applies to the rounded value: 32767.5 goes to the even 32768 and is refused, while
// -32768.5 goes to the even -32768 and fits.
TEST(Rounding, TiesGoToTheEvenNeighbourAndTheRangeHolds) {
  EXPECT_EQ(RoundToInt16(2.5), 2);
  EXPECT_EQ(RoundToInt16(3.5), 4);
  EXPECT_EQ(RoundToInt16(-2.5), -2);
  EXPECT_EQ(RoundToInt16(-3.5), -4);
  EXPECT_EQ(RoundToInt16(2.4999), 2);
  EXPECT_EQ(RoundToInt16(2.5001), 3);
  EXPECT_EQ(RoundToInt16(32767.4), 32767);
  EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);
  EXPECT_EQ(RoundToInt16(-32768.5), -32768);
  EXPECT_EQ(RoundToInt16(-32769), std::nullopt);
  EXPECT_EQ(RoundToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);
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

// At most 15 significant digits are kept and trailing zeros dropped: 1000/333 rounds to
// 3.00300300300300 and reads 3.003003003003.
TEST(DecimalText, IntegersAndDoublesAsTheUserReadsThem) {
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(-42), "-42");
  EXPECT_EQ(IntegerText(9000000000LL), "9000000000");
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

// The conversions agree with the C library's, which the program does without to stay small.
TEST(DecimalText, AgreesWithTheCLibraryAcrossMagnitudes) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 20);
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.15G", v);
    const std::string got = DoubleText(v, '.');
    if (got == expected) continue;
    // Only where the value lies within a hair of halfway between two 15-digit texts may
    // the last digit go the other way.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 14);
    // The unit is the weight of the 15th digit, 1e-12 for 123.4. Correct rounding errs by half of
    // it at most, so the small surplus admits a near tie and still catches a wrong digit.
    EXPECT_LE(std::fabs(std::strtod(got.c_str(), nullptr) - v), 0.50001 * unit) << expected << " " << got;
  }
  for (int interval = 1; interval <= 5000; ++interval) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.15G", 1000.0 / interval);
    ASSERT_EQ(DoubleText(1000.0 / interval, '.'), expected) << interval;
  }
}

TEST(LeadingNumber, AgreesWithTheCLibraryOnDecimalTexts) {
  std::mt19937_64 random(54321);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::uniform_real_distribution<double>(0, 1)(random) *
                     std::pow(10.0, std::uniform_int_distribution<int>(-8, 12)(random));
    char text[40];
    // Two texts in three carry 17 digits, with an exponent for small values. The third kind has
    // six decimals, so a tiny value may print as 0.000000, and the tolerance, being relative, then
    // demands exactly 0.
    std::snprintf(text, sizeof text, i % 3 ? "%.17g" : "%.6f", v);
    const double expected = std::strtod(text, nullptr);
    const double got = LeadingNumber(text);
    // Exact inside the range of the one-step rounding, within an ulp beyond it.
    EXPECT_LE(std::fabs(got - expected), std::fabs(expected) * 2.3e-16) << text;
  }
  EXPECT_EQ(LeadingNumber("0.1"), 0.1);
  EXPECT_NEAR(LeadingNumber("123456789012345678901234"), 1.2345678901234568e23, 3e7);
  EXPECT_EQ(LeadingNumber("1.7976931348623157e308"), 1.7976931348623157e308);
  // 2^53 + 1 has no double of its own; the tie goes to the even neighbour, 2^53.
  EXPECT_EQ(LeadingNumber("-9007199254740993"), -9007199254740992.0);
}

}  // namespace
}  // namespace quellix
