#pragma once
#include <array>
#include <cstdint>

namespace quellix {

// Code points first, first + step, ... up to Last() whose simple upper case lies offset
// away. Eight bytes a run: a code point takes 21 bits, and no run is 512 code points long.
struct UpperCaseRun {
  constexpr UpperCaseRun(std::uint32_t firstCode, std::uint32_t lastCode, std::uint32_t everyStep,
                         std::int32_t upperOffset)
      : first(firstCode), span(lastCode - firstCode), step(everyStep), offset(upperOffset) {}
  constexpr std::uint32_t Last() const { return first + span; }

  std::uint32_t first : 21;
  std::uint32_t span : 9;  // Last() - first
  std::uint32_t step : 2;  // 1, or 2 where upper and lower case alternate
  std::int32_t offset;
};
static_assert(sizeof(UpperCaseRun) == 8);

// Every code point with a simple upper-case mapping, in runs ordered by code point.
extern const std::array<UpperCaseRun, 200> kUpperCaseRuns;

}  // namespace quellix
