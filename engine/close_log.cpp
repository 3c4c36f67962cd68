#include "engine/close_log.hpp"

#include <algorithm>

#include "engine/text_convert.hpp"

namespace quellix {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// A UTF-8 byte that begins a character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// A field of UTF-8 text for a line: tabs and line ends as spaces, at most longest
// characters.
std::string Field(std::string text, std::size_t longest = kLongestLogField) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!StartsCharacter(text[i])) continue;
    if (characters++ == longest) {
      text.resize(i);
      text += kEllipsis;
      break;
    }
  }
  return text;
}

std::string Reason(const CloseLogError& e) {
  if (e.readOnly) return "il file è di sola lettura";
  switch (e.file.cause) {
    case FileError::Cause::Denied: return "accesso negato: il file o la cartella non sono scrivibili";
    case FileError::Cause::DiskFull: return "il disco è pieno";
    case FileError::Cause::InUse: return "il file è in uso da un altro programma";
    case FileError::Cause::Missing: return "la cartella non esiste";
    case FileError::Cause::Other: break;
  }
  switch (e.file.kind) {
    case FileError::Kind::Open: return "il file non si può aprire né creare";
    case FileError::Kind::Rename: return "il file non si può rinominare";
    default: return "la scrittura non è riuscita";
  }
}

}  // namespace

// A character of any code page takes at most four bytes, so the first bytes that hold one
// character more than the longest are all that is turned into UTF-8: a title of 64 KiB
// costs no more than a short one.
std::string OneLineText(std::string_view text, const AnsiText& ansi, std::size_t longest) {
  return Field(ansi.ToUtf8(text.substr(0, 4 * (longest + 1))), longest);
}

std::string OneLineUtf8Text(std::string_view utf8, std::size_t longest) {
  return Field(std::string(utf8.substr(0, 4 * (longest + 1))), longest);
}

std::string OneLineRuleText(const DecidingRule& rule, std::string_view entry, const AnsiText& ansi,
                            std::size_t longest) {
  return rule.ByProgram() ? OneLineUtf8Text(entry, longest) : OneLineText(entry, ansi, longest);
}

const char* OutcomeText(CloseOutcome::Kind kind) {
  switch (kind) {
    case CloseOutcome::Kind::Posted: return "chiesta";
    case CloseOutcome::Kind::Refused: return "rifiutata";
    case CloseOutcome::Kind::Gone: return "già chiusa";
  }
  return "";
}

std::string OutcomeText(const CloseRecord& r) {
  if (r.outcome.kind == CloseOutcome::Kind::Refused) return std::string(kRefusedText);
  if (r.outcome.kind == CloseOutcome::Kind::Gone) return OutcomeText(r.outcome.kind);
  const std::string button = "\xC2\xAB" + r.button + "\xC2\xBB";  // «...»
  switch (r.answer) {
    case Answer::Asked: return "chiesta";
    case Answer::AskedBySystemMenu: return "chiesta dal menu di sistema";
    case Answer::Cancelled: return "annullata";
    case Answer::Ignored: return "ignorata";
    case Answer::Pressed: return "premuto " + button;
    case Answer::PressedStayed: return "premuto " + button + ", resta aperta";
    case Answer::ButtonNotFound: return "pulsante " + button + " non trovato";
    case Answer::Minimized: return "ridotta a icona";
  }
  return {};
}

namespace {

// Digits by hand: the C library's formatting would add tens of kilobytes to the program.
std::string Digits(int value, std::size_t count) {
  std::string d(count, '0');
  for (std::size_t i = count; i > 0 && value > 0; --i, value /= 10) d[i - 1] = static_cast<char>('0' + value % 10);
  return d;
}

}  // namespace

std::string LogTimeText(const LocalTime& t) {
  return Digits(t.year, 4) + '-' + Digits(t.month, 2) + '-' + Digits(t.day, 2) + ' ' + ShownTimeText(t, true);
}

std::string ShownDateText(const LocalTime& t) {
  return Digits(t.day, 2) + '/' + Digits(t.month, 2) + '/' + Digits(t.year, 4);
}

std::string ShownTimeText(const LocalTime& t, bool withSeconds) {
  std::string text = Digits(t.hour, 2) + ':' + Digits(t.minute, 2);
  if (withSeconds) text += ':' + Digits(t.second, 2);
  return text;
}

std::string CloseLogLine(const CloseRecord& r, const AnsiText& ansi) {
  std::string line = LogTimeText(r.firstAsked);
  ((line += '\t') += RuleCaption(r.rule)) += '\t';
  (line += OneLineRuleText(r.rule, r.entry, ansi)) += '\t';
  (line += OneLineText(r.title, ansi)) += '\t';
  (line += Field(r.program)) += '\t';
  (line += Field(OutcomeText(r))) += "\r\n";
  return line;
}

std::string DescribeCloseLogError(const CloseLogError& e, const SystemText& system) {
  std::string what;
  switch (e.kind) {
    case CloseLogError::Kind::NotWritten: what = "Impossibile scrivere il registro \"" + e.file.path + "\""; break;
    case CloseLogError::Kind::NotRolledOver:
      what = "Impossibile rinominare il registro pieno \"" + e.file.path + "\" in \"" + RolledLogPath(e.file.path) +
             "\"";
      break;
    case CloseLogError::Kind::NotEmptied: what = "Impossibile svuotare il registro \"" + e.file.path + "\""; break;
  }
  what += ": " + Reason(e) + ".";
  if (e.file.systemCode != 0) what += " " + FailedCallNote(FailedCall(e.file), system);
  if (e.kind == CloseLogError::Kind::NotEmptied) return what;
  return what + " Le chiusure restano elencate in questa finestra finché il programma è aperto.";
}

void CloseLog::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) failure_.reset();  // switched on again, a failure is told anew
}

std::optional<CloseLogError> CloseLog::Fail(CloseLogError::Kind kind, FileError file) {
  const bool first = !failure_;
  failure_ = CloseLogError{kind, std::move(file), files_.IsReadOnly(Path())};
  return first ? failure_ : std::nullopt;
}

std::optional<CloseLogError> CloseLog::Write(const CloseRecord& record) {
  if (!enabled_) return std::nullopt;
  if (auto failure = file_.Append(CloseLogLine(record, ansi_)))
    return Fail(failure->rolling ? CloseLogError::Kind::NotRolledOver : CloseLogError::Kind::NotWritten,
                std::move(failure->file));
  failure_.reset();
  return std::nullopt;
}

std::optional<CloseLogError> CloseLog::Empty() {
  file_.Forget();
  const std::string& path = Path();
  if (!files_.FileSize(path)) return std::nullopt;
  // Replacing a file marked read-only would take the mark away where the system lets it.
  if (files_.IsReadOnly(path))
    return CloseLogError{CloseLogError::Kind::NotEmptied,
                         FileError{FileError::Kind::Open, path, 0, FileError::Cause::Denied, {}}, true};
  if (auto error = files_.ReplaceWholeFile(path, {})) return CloseLogError{CloseLogError::Kind::NotEmptied, *error, false};
  return std::nullopt;
}

}  // namespace quellix
