#pragma once
#include <array>
#include <cstdint>

namespace quellix {

// Code points first, first + step, ... up to last whose simple upper case lies offset away.
struct UpperCaseRun {
  std::uint32_t first;
  std::uint32_t last;
  std::uint32_t step;  // 1, or 2 where upper and lower case alternate
  std::int32_t offset;
};

// Every code point with a simple upper-case mapping, in runs ordered by code point.
extern const std::array<UpperCaseRun, 200> kUpperCaseRuns;

}  // namespace quellix
