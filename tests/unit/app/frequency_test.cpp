/*
 * Checks the conversion between an interval and its frequency, each being 1000 divided by the
 * other, from number to display text and from typed text back.
 */
#include "app/frequency.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace quellix {
namespace {

TEST(Frequency, BothWaysAsTheOptionsWindowShowsAndAppliesIt) {
  struct Shown {
    int interval;
    char separator;
    const char* text;
  } shown[] = {{500, '.', "2"},   {1000, '.', "1"}, {250, '.', "4"}, {333, ',', "3,003003003003"},
               {166, '.', "6.02409638554217"},     {6, '.', "166.666666666667"}, {6, ',', "166,666666666667"}};
  for (const auto& s : shown) EXPECT_EQ(FrequencyText(s.interval, s.separator), s.text);
  // A fraction of exactly one half goes to the even whole number before dividing, so 2.5 gives
  // 1000 / 2 = 500 and 3.5 gives 1000 / 4 = 250. A comma ends the number, so "166,666666666667"
  // counts as 166.
  struct Applied {
    const char* text;
    std::optional<int> interval;
  } applied[] = {{"1", 1000},  {"2", 500},   {"3", 333},     {"4", 250},    {"6", 166},  {"7", 142},
                 {"10", 100},  {"1000", 1},  {"2.5", 500},   {"3.5", 250},  {"2,5", 500},
                 {"166.666666666667", 5},    {"166,666666666667", 6},       {"3,003003003003", 333},
                 {"0", {}},    {"", {}},     {"abc", {}},    {"0.5", {}},   {"-3", {}},  {"1001", {}},
                 {"1e12", {}}};
  for (const auto& a : applied) EXPECT_EQ(IntervalForFrequency(a.text), a.interval) << a.text;
}

}  // namespace
}  // namespace quellix
