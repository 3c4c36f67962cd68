/*
 * Converts between the timer's interval in milliseconds and passes per second, each being 1000
 * divided by the other.
 */
#include "app/frequency.hpp"

#include "engine/text_convert.hpp"

namespace quellix {

int IntervalAtStart(std::string_view stored) {
  const auto interval = RoundToInt32(LeadingNumber(stored));
  return interval && *interval >= 1 ? *interval : kDefaultInterval;
}

std::string FrequencyText(int intervalMs, char decimalSeparator) {
  if (intervalMs <= 0) return "0";
  return DoubleText(RoundedQuotient(1000, intervalMs), decimalSeparator);
}

std::optional<int> IntervalForFrequency(std::string_view text) {
  const auto f = RoundToInt32(LeadingNumber(text));
  // These bounds rule out a division by zero and a quotient of 0: 1000 gives 1 ms, 3 gives 333.
  if (!f || *f < 1 || *f > 1000) return std::nullopt;
  return 1000 / *f;
}

}  // namespace quellix
