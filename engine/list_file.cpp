#include "engine/list_file.hpp"

#include <cassert>

#include "engine/text_convert.hpp"

namespace quellix {
namespace {

// Hands out the lines of the file one at a time, with their 1-based numbers.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

  // The views point into the bytes given at construction, which must outlive them. A line end at
  // the very end starts no further line: "a\r\nb\r\n" gives "a", "b" and then nothing.
  std::optional<std::string_view> Next() {
    if (pos_ >= bytes_.size()) return std::nullopt;
    ++lineNumber_;
    const auto cr = bytes_.find('\r', pos_);
    const auto end = cr == std::string_view::npos ? bytes_.size() : cr;
    const auto line = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < bytes_.size()) {
      ++pos_;  // the CR
      if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    }
    return line;
  }
  int LineNumber() const { return lineNumber_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
};

RuleFileError ParseError(RuleFileError::Kind kind, int line, std::string_view text) {
  RuleFileError e;
  e.kind = kind;
  e.line = line;
  e.text = std::string(text);
  return e;
}

}  // namespace

ListFileParse ParseListFile(std::string_view bytes) {
  LineReader reader(bytes);
  ListContents contents;
  for (ListKind kind : kAllListKinds) {
    const auto countLine = reader.Next();
    if (!countLine) return {{}, ParseError(RuleFileError::Kind::Truncated, reader.LineNumber() + 1, {})};
    if (!StartsWithNumber(*countLine))
      return {{}, ParseError(RuleFileError::Kind::CountMissing, reader.LineNumber(), *countLine)};
    const auto upper = RoundToInt16(LeadingNumber(*countLine));
    if (!upper || *upper < 0)
      return {{}, ParseError(RuleFileError::Kind::CountOutOfRange, reader.LineNumber(), *countLine)};
    auto& list = contents[static_cast<std::size_t>(kind)];
    list.reserve(static_cast<std::size_t>(*upper) + 1);
    for (int i = 0; i <= *upper; ++i) {
      const auto entry = reader.Next();
      if (!entry) return {{}, ParseError(RuleFileError::Kind::Truncated, reader.LineNumber() + 1, {})};
      list.emplace_back(*entry);
    }
  }
  return {FilterLists(std::move(contents)), std::nullopt};
}

std::string CountLineText(int upperIndex) {
  std::string text = upperIndex < 0 ? "-" : " ";
  // Widened before the sign is turned, since the lowest int has no positive counterpart in int.
  text += IntegerText(upperIndex < 0 ? -static_cast<long long>(upperIndex) : upperIndex);
  text += ' ';
  return text;
}

RuleFileText FormatListFile(const ListContents& contents) {
  RuleFileText out;
  for (ListKind kind : kAllListKinds) {
    const auto& list = contents[static_cast<std::size_t>(kind)];
    auto fail = [&](RuleFileError::Kind k, std::string text) {
      RuleFileError e;
      e.kind = k;
      e.list = kind;
      e.text = std::move(text);
      return RuleFileText{{}, std::move(e)};
    };
    // An empty list would be written with the count -1, which no reader can take back.
    if (list.empty()) return fail(RuleFileError::Kind::EmptyList, {});
    if (list.size() > kMaxListEntries) return fail(RuleFileError::Kind::TooManyEntries, {});
    out.bytes += CountLineText(static_cast<int>(list.size()) - 1);
    out.bytes += "\r\n";
    for (const auto& entry : list) {
      if (entry.find('\r') != std::string::npos) return fail(RuleFileError::Kind::EntryHasReturn, entry);
      out.bytes += entry;
      out.bytes += "\r\n";
    }
  }
  return out;
}

FilterLists DefaultFilterLists() {
  auto parsed = ParseListFile(kDefaultListFileBytes);
  assert(!parsed.error);
  // Where NDEBUG removes the assert, defaults that fail to parse give way to lists of one empty
  // entry each.
  return parsed.error ? FilterLists() : std::move(parsed.lists);
}

}  // namespace quellix
