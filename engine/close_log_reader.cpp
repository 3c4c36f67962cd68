#include "engine/close_log_reader.hpp"

#include <array>

#include "engine/close_log.hpp"

namespace quellix {
namespace {

// The number of count digits at text[at], or nothing when one of them is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Reads text[at] to text[at + count - 1] without a bounds check, so the caller tests the length
  // first, as ReadLogTime does.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "2026-12-25 14:03:07", as LogTimeText writes it.
std::optional<LocalTime> ReadLogTime(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  // A 0 in the shape marks a digit's place, which is left to Digits; the other places must match
  // exactly.
  for (std::size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60)
    return std::nullopt;
  return LocalTime{*year, *month, *day, *hour, *minute, *second};
}

// Only the three lists that condemn have lines.
std::optional<ListKind> ListOfCaption(std::string_view caption) {
  for (const ListKind kind : {ListKind::EqualList, ListKind::WordList, ListKind::PatternList})
    if (caption == ListCaption(kind)) return kind;
  return std::nullopt;
}

// The texts of every version of the log: a refusal, a window already gone, and the ways in
// which a request went out (the close request and its later ways, a press, a minimise).
std::optional<CloseOutcome::Kind> OutcomeOf(std::string_view text) {
  if (text == OutcomeText(CloseOutcome::Kind::Refused) || text == kRefusedText) return CloseOutcome::Kind::Refused;
  if (text == OutcomeText(CloseOutcome::Kind::Gone)) return CloseOutcome::Kind::Gone;
  constexpr std::string_view kWays[] = {"chiesta", "chiesta dal menu di sistema", "annullata", "ignorata",
                                        "ridotta a icona"};
  for (const std::string_view way : kWays)
    if (text == way) return CloseOutcome::Kind::Posted;
  if (text.starts_with("premuto \xC2\xAB") ||
      (text.starts_with("pulsante \xC2\xAB") && text.ends_with("\xC2\xBB non trovato")))
    return CloseOutcome::Kind::Posted;
  return std::nullopt;
}

}  // namespace

std::optional<LoggedClose> ReadCloseLogLine(std::string_view line) {
  constexpr std::size_t kFields = 6;
  std::array<std::string_view, kFields> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < kFields; ++i) {
    const std::size_t tab = line.find('\t', start);
    if ((tab == line.npos) != (i == kFields - 1)) return std::nullopt;  // six fields, no more
    fields[i] = line.substr(start, tab == line.npos ? line.npos : tab - start);
    if (tab != line.npos) start = tab + 1;
  }
  const auto time = ReadLogTime(fields[0]);
  const bool byProgram = fields[1] == kProgramRuleCaption;
  const auto list = byProgram ? std::optional(ListKind::EqualList) : ListOfCaption(fields[1]);
  const auto outcome = OutcomeOf(fields[5]);
  if (!time || !list || !outcome) return std::nullopt;
  LoggedClose logged{*time, *list, fields[2], fields[3], fields[4], *outcome,
                     line.substr(0, line.size() - fields[5].size() - 1), byProgram};
  logged.sent = !fields[5].starts_with("pulsante ");
  return logged;
}

namespace {

void VisitLine(std::string_view line, FunctionRef<void(const LoggedClose&)> visit) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (const auto logged = ReadCloseLogLine(line)) visit(*logged);
}

}  // namespace

void ForEachLoggedClose(std::string_view bytes, FunctionRef<void(const LoggedClose&)> visit) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    VisitLine(bytes.substr(0, end), visit);
    bytes.remove_prefix(end == bytes.npos ? bytes.size() : end + 1);
  }
}

bool ForEachLoggedCloseIn(FileStore& files, const std::string& path, FunctionRef<void(const LoggedClose&)> visit) {
  // held: the start of a line that the piece before ended inside; skipping: the rest of a
  // line too long for a piece is passed over, up to its line end.
  std::string held;
  bool skipping = false;
  std::uint64_t offset = 0;
  for (;;) {
    const FileReadResult piece = files.ReadFilePart(path, offset, kLogReadPiece);
    if (piece.error) return false;
    if (piece.bytes.empty()) break;
    offset += piece.bytes.size();
    std::string_view rest = piece.bytes;
    for (std::size_t end; (end = rest.find('\n')) != rest.npos; rest.remove_prefix(end + 1)) {
      if (!skipping && held.size() + end <= kLogReadPiece)
        VisitLine(held.empty() ? rest.substr(0, end) : std::string_view(held += rest.substr(0, end)), visit);
      held.clear();
      skipping = false;
    }
    if (skipping) continue;
    if (held.size() + rest.size() > kLogReadPiece) {
      held.clear();
      skipping = true;
    } else {
      held += rest;
    }
  }
  if (!skipping) VisitLine(held, visit);  // the last line, without a line end
  return true;
}

}  // namespace quellix
