#include "engine/list_file.hpp"

#include <cassert>

#include "engine/text_convert.hpp"

namespace quellix {
namespace {

// Hands out the lines of the file one at a time, with their 1-based numbers.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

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

ListFileError ParseError(ListFileError::Kind kind, int line, std::string_view text) {
  ListFileError e;
  e.kind = kind;
  e.line = line;
  e.text = std::string(text);
  return e;
}

// The failed call behind a file's error, after the sentence that it explains.
std::string FailedCallNoteOf(const std::optional<FileError>& file, const SystemText& system) {
  if (!file || file->systemCode == 0) return {};
  return " " + FailedCallNote(FailedCall(*file), system);
}

}  // namespace

ListFileParse ParseListFile(std::string_view bytes) {
  LineReader reader(bytes);
  ListContents contents;
  for (ListKind kind : kAllListKinds) {
    const auto countLine = reader.Next();
    if (!countLine) return {{}, ParseError(ListFileError::Kind::Truncated, reader.LineNumber() + 1, {})};
    if (!StartsWithNumber(*countLine))
      return {{}, ParseError(ListFileError::Kind::CountMissing, reader.LineNumber(), *countLine)};
    const auto upper = RoundToInt16(LeadingNumber(*countLine));
    if (!upper || *upper < 0)
      return {{}, ParseError(ListFileError::Kind::CountOutOfRange, reader.LineNumber(), *countLine)};
    auto& list = contents[static_cast<std::size_t>(kind)];
    list.reserve(static_cast<std::size_t>(*upper) + 1);
    for (int i = 0; i <= *upper; ++i) {
      const auto entry = reader.Next();
      if (!entry) return {{}, ParseError(ListFileError::Kind::Truncated, reader.LineNumber() + 1, {})};
      list.emplace_back(*entry);
    }
  }
  return {FilterLists(std::move(contents)), std::nullopt};
}

std::string CountLineText(int upperIndex) {
  std::string text = upperIndex < 0 ? "-" : " ";
  text += IntegerText(upperIndex < 0 ? -static_cast<long long>(upperIndex) : upperIndex);
  text += ' ';
  return text;
}

ListFileText FormatListFile(const ListContents& contents) {
  ListFileText out;
  for (ListKind kind : kAllListKinds) {
    const auto& list = contents[static_cast<std::size_t>(kind)];
    auto fail = [&](ListFileError::Kind k, std::string text) {
      ListFileError e;
      e.kind = k;
      e.list = kind;
      e.text = std::move(text);
      return ListFileText{{}, std::move(e)};
    };
    // An empty list would be written with the count -1, which no reader can take back.
    if (list.empty()) return fail(ListFileError::Kind::EmptyList, {});
    if (list.size() > kMaxListEntries) return fail(ListFileError::Kind::TooManyEntries, {});
    out.bytes += CountLineText(static_cast<int>(list.size()) - 1);
    out.bytes += "\r\n";
    for (const auto& entry : list) {
      if (entry.find('\r') != std::string::npos) return fail(ListFileError::Kind::EntryHasReturn, entry);
      out.bytes += entry;
      out.bytes += "\r\n";
    }
  }
  return out;
}

FilterLists DefaultFilterLists() {
  auto parsed = ParseListFile(kDefaultListFileBytes);
  assert(!parsed.error);
  return parsed.error ? FilterLists() : std::move(parsed.lists);
}

std::string DescribeListFileError(const ListFileError& e, const AnsiText& ansi, const SystemText& system) {
  const std::string file = "\"" + e.path + "\"";
  const std::string line = IntegerText(e.line);
  // At start the lists in use are the built-in examples, not lists "of before".
  const std::string inUse = e.atStart ? "il programma funziona con le liste di esempio incorporate."
                                      : "le liste in uso restano quelle di prima.";
  const std::string keptAsBefore = " Il file non è stato modificato e " + inUse;
  switch (e.kind) {
    case ListFileError::Kind::ReadFailed:
      if (e.file && e.file->kind == FileError::Kind::NotFound) return "Il file delle liste " + file + " non esiste.";
      return "Impossibile leggere il file delle liste " + file + "." + FailedCallNoteOf(e.file, system) +
             keptAsBefore;
    case ListFileError::Kind::WriteFailed:
      return "Impossibile salvare il file delle liste " + file + "." + FailedCallNoteOf(e.file, system) +
             " Il file precedente è rimasto intatto; le modifiche restano nelle liste in uso." +
             " Controllare che la cartella del programma sia scrivibile e che il disco non sia pieno.";
    case ListFileError::Kind::Truncated:
      return "Il file delle liste " + file + " è danneggiato: alla riga " + line +
             " finisce prima delle voci annunciate dai suoi contatori." + keptAsBefore;
    case ListFileError::Kind::CountMissing:
      return "Il file delle liste " + file + " è danneggiato: la riga " + line + " (\"" + ansi.ToUtf8(e.text) +
             "\") dovrebbe dire quante voci ha una lista, ma non contiene alcun numero." + keptAsBefore;
    case ListFileError::Kind::CountOutOfRange:
      return "Il file delle liste " + file + " è danneggiato: il contatore della riga " + line + " (\"" + ansi.ToUtf8(e.text) +
             "\") non è un numero da 0 a 32767." + keptAsBefore;
    case ListFileError::Kind::EntryHasReturn:
      return "La voce \"" + ansi.ToUtf8(e.text) + "\" della lista \"" + ListCaption(e.list) +
             "\" contiene un ritorno a capo e non può essere salvata. Le liste non sono state salvate.";
    case ListFileError::Kind::EmptyList:
      return std::string("La lista \"") + ListCaption(e.list) +
             "\" è vuota: ogni lista deve avere almeno una voce. Le liste non sono state salvate.";
    case ListFileError::Kind::TooManyEntries:
      return std::string("La lista \"") + ListCaption(e.list) +
             "\" ha più di 32768 voci e non può essere salvata. Le liste non sono state salvate.";
    case ListFileError::Kind::ListFull:
      return "La lista \"Uguale a\" è piena: ha già 32768 voci. La voce non è stata aggiunta.";
    case ListFileError::Kind::Backup:
      return "Impossibile conservare il file delle liste illeggibile come " + file + "." +
             FailedCallNoteOf(e.file, system) +
             " Per non perderlo, il file non è stato sovrascritto. Le modifiche restano nelle liste in uso.";
    case ListFileError::Kind::ReadOnly:
      return "Il file delle liste " + file +
             " è di sola lettura: non è stato modificato e le liste non sono state salvate." +
             " Per salvarle, togliere l'attributo di sola lettura dal file.";
  }
  return "Errore sconosciuto del file delle liste " + file + ".";
}

}  // namespace quellix
