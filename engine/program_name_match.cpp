#include "engine/program_name_match.hpp"

#include <algorithm>

#include "engine/upper_case_table.hpp"

namespace quellix {
namespace {

constexpr char32_t kStrayByteBase = 0xDC00;

// The code point that starts at text[at], and how many bytes it takes; a byte that starts
// no well-formed character (a stray continuation, an overlong form, a surrogate, beyond
// U+10FFFF) is taken alone.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t extra = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) extra = 1, code = lead & 0x1F, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) extra = 2, code = lead & 0x0F, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) extra = 3, code = lead & 0x07, least = 0x10000;
  else return kStrayByteBase + lead;
  if (at + extra >= text.size()) return kStrayByteBase + lead;
  for (std::size_t i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return kStrayByteBase + lead;
    code = code << 6 | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kStrayByteBase + lead;
  length = extra + 1;
  return code;
}

}  // namespace

char32_t SimpleUpperCase(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  const auto after = std::upper_bound(kUpperCaseRuns.begin(), kUpperCaseRuns.end(), c,
                                      [](char32_t code, const UpperCaseRun& run) { return code < run.first; });
  if (after == kUpperCaseRuns.begin()) return c;
  const UpperCaseRun& run = *(after - 1);
  if (c > run.Last() || (c - run.first) % run.step != 0) return c;
  return static_cast<char32_t>(static_cast<std::int64_t>(c) + run.offset);
}

std::string FoldedProgramName(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size() + 8);
  for (std::size_t at = 0, length = 0; at < utf8.size(); at += length) {
    const char32_t c = SimpleUpperCase(DecodeAt(utf8, at, length));
    if (c < 0x80) {
      folded += static_cast<char>(c);
      continue;
    }
    char bytes[4];
    std::size_t count = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    char32_t rest = c;
    for (std::size_t i = count - 1; i > 0; --i, rest >>= 6) bytes[i] = static_cast<char>(0x80 | (rest & 0x3F));
    bytes[0] = static_cast<char>((count == 2 ? 0xC0 : count == 3 ? 0xE0 : 0xF0) | rest);
    folded.append(bytes, count);
  }
  return folded;
}

bool IsWellFormedUtf8(std::string_view text) {
  // A character beyond ASCII takes two bytes or more; a stray byte is taken alone.
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    length = 1;
    if (static_cast<unsigned char>(text[at]) < 0x80) continue;
    DecodeAt(text, at, length);
    if (length == 1) return false;
  }
  return true;
}

ProgramNamePattern::ProgramNamePattern(std::string_view utf8) : folded_(FoldedProgramName(utf8)) {
  wildcard_ = folded_.find_first_of("*?") != std::string::npos;
  dot_ = folded_.find('.') != std::string::npos;
}

bool ProgramNamePattern::MatchesFolded(std::string_view name) const {
  if (MatchesWhole(name)) return true;
  return !dot_ && name.ends_with(kFoldedExeSuffix) && MatchesWhole(name.substr(0, name.size() - kFoldedExeSuffix.size()));
}

// The greedy reading with a return to the latest star: a file name is short, so its cost,
// at worst the name's length times the pattern's, stays small. Both texts are folded, so
// well-formed UTF-8: "?" takes one character's bytes, and a return to a star moves on by
// one character, so a comparison always starts at a character's first byte.
bool ProgramNamePattern::MatchesWhole(std::string_view name) const {
  const std::string_view p = folded_;
  if (!wildcard_) return p == name;
  const auto nextCharacter = [&](std::size_t n) {
    do ++n;
    while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80);
    return n;
  };
  std::size_t n = 0, at = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    // A star first: a "*" in the name is a character that the pattern's star takes.
    if (at < p.size() && p[at] == '*') {
      star = at++;
      resume = n;
    } else if (at < p.size() && p[at] == '?') {
      ++at, n = nextCharacter(n);
    } else if (at < p.size() && p[at] == name[n]) {
      ++at, ++n;
    } else if (star != std::string_view::npos) {
      at = star + 1;
      n = resume = nextCharacter(resume);
    } else {
      return false;
    }
  }
  while (at < p.size() && p[at] == '*') ++at;
  return at == p.size();
}

namespace {
const std::array<std::string, kShellPrograms.size()>& FoldedShellPrograms() {
  static const auto folded = [] {
    std::array<std::string, kShellPrograms.size()> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = FoldedProgramName(kShellPrograms[i]);
    return names;
  }();
  return folded;
}
}  // namespace

bool MatchesShellProgram(const ProgramNamePattern& pattern) {
  const auto& folded = FoldedShellPrograms();
  return std::any_of(folded.begin(), folded.end(), [&](const std::string& name) { return pattern.MatchesFolded(name); });
}

bool IsShellProgramFolded(std::string_view foldedName) {
  const auto& folded = FoldedShellPrograms();
  return std::find(folded.begin(), folded.end(), foldedName) != folded.end();
}

}  // namespace quellix
