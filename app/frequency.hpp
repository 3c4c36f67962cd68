#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quellix {

// The scan timer's interval when the setting holds no usable one.
inline constexpr int kDefaultInterval = 500;

// The interval that start-up gives the timer for the stored "Interval" text: its leading
// number to the nearest 32-bit integer; the default for anything below 1 or beyond range.
int IntervalAtStart(std::string_view stored);

// The frequency shown for an interval: passes per second, 1000 / interval, as the user's
// decimal text.
std::string FrequencyText(int intervalMs, char decimalSeparator);

// The interval for a frequency text: 1000 divided by its leading number (rounded to the
// nearest integer, ties to even), the quotient cut toward zero. Nothing for a frequency
// outside 1 to 1000, which gives no interval that the timer can run.
std::optional<int> IntervalForFrequency(std::string_view text);

}  // namespace quellix
