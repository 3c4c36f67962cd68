#include "engine/rule_file_error.hpp"

#include "engine/text_convert.hpp"

namespace quellix {
namespace {

// What the messages of a file say in their own words: its name, and what stays as it was.
struct FileWords {
  const char* name;          // after "il", "Il", "del"
  const char* damaged;       // the old file that a save keeps as ".bak"
  const char* afterKept;     // after "Il file precedente è rimasto intatto"
  const char* afterBackup;   // after "il file non è stato sovrascritto."
  const char* notSaved;      // what a read-only file kept from being saved
};

constexpr FileWords kListWords{"file delle liste", "illeggibile", "; le modifiche restano nelle liste in uso.",
                               " Le modifiche restano nelle liste in uso.", "le liste non sono state salvate."};
constexpr FileWords kProgramWords{"file delle regole per programma", "danneggiato", ".", "",
                                  "né le liste né le regole sono state salvate."};

// The failed call behind a file's error, after the sentence that it explains.
std::string FailedCallNoteOf(const std::optional<FileError>& file, const SystemText& system) {
  if (!file || file->systemCode == 0) return {};
  return " " + FailedCallNote(FailedCall(*file), system);
}

// What stays in use after a failed read.
std::string InUseAfterFailedRead(const RuleFileError& e) {
  if (e.of == RuleFile::Programs) return " Le regole per programma in uso restano quelle di prima.";
  // At start the lists in use are the built-in examples, not lists "of before".
  return std::string(" Il file non è stato modificato e ") +
         (e.atStart ? "il programma funziona con le liste di esempio incorporate."
                    : "le liste in uso restano quelle di prima.");
}

}  // namespace

std::string DescribeRuleFileError(const RuleFileError& e, const AnsiText& ansi, const SystemText& system) {
  const FileWords& words = e.of == RuleFile::Programs ? kProgramWords : kListWords;
  const std::string name = words.name;
  const std::string file = "\"" + e.path + "\"";
  const std::string line = IntegerText(e.line);
  switch (e.kind) {
    case RuleFileError::Kind::ReadFailed:
      if (e.file && e.file->kind == FileError::Kind::NotFound) return "Il " + name + " " + file + " non esiste.";
      return "Impossibile leggere il " + name + " " + file + "." + FailedCallNoteOf(e.file, system) +
             InUseAfterFailedRead(e);
    case RuleFileError::Kind::WriteFailed:
      return "Impossibile salvare il " + name + " " + file + "." + FailedCallNoteOf(e.file, system) +
             " Il file precedente è rimasto intatto" + words.afterKept +
             " Controllare che la cartella del programma sia scrivibile e che il disco non sia pieno.";
    case RuleFileError::Kind::Backup:
      return "Impossibile conservare il " + name + " " + words.damaged + " come " + file + "." +
             FailedCallNoteOf(e.file, system) + " Per non perderlo, il file non è stato sovrascritto." +
             words.afterBackup;
    case RuleFileError::Kind::ReadOnly:
      return "Il " + name + " " + file + " è di sola lettura: non è stato modificato e " + words.notSaved +
             " Per salvarle, togliere l'attributo di sola lettura dal file.";
    case RuleFileError::Kind::Truncated:
      return "Il file delle liste " + file + " è danneggiato: alla riga " + line +
             " finisce prima delle voci annunciate dai suoi contatori." + InUseAfterFailedRead(e);
    case RuleFileError::Kind::CountMissing:
      return "Il file delle liste " + file + " è danneggiato: la riga " + line + " (\"" + ansi.ToUtf8(e.text) +
             "\") dovrebbe dire quante voci ha una lista, ma non contiene alcun numero." + InUseAfterFailedRead(e);
    case RuleFileError::Kind::CountOutOfRange:
      return "Il file delle liste " + file + " è danneggiato: il contatore della riga " + line + " (\"" +
             ansi.ToUtf8(e.text) + "\") non è un numero da 0 a 32767." + InUseAfterFailedRead(e);
    case RuleFileError::Kind::EntryHasReturn:
      return "La voce \"" + ansi.ToUtf8(e.text) + "\" della lista \"" + ListCaption(e.list) +
             "\" contiene un ritorno a capo e non può essere salvata. Le liste non sono state salvate.";
    case RuleFileError::Kind::EmptyList:
      return std::string("La lista \"") + ListCaption(e.list) +
             "\" è vuota: ogni lista deve avere almeno una voce. Le liste non sono state salvate.";
    case RuleFileError::Kind::TooManyEntries:
      return std::string("La lista \"") + ListCaption(e.list) +
             "\" ha più di 32768 voci e non può essere salvata. Le liste non sono state salvate.";
    case RuleFileError::Kind::ListFull:
      return "La lista \"Uguale a\" è piena: ha già 32768 voci. La voce non è stata aggiunta.";
    case RuleFileError::Kind::LineHasBreak:
      return "La riga " + line + " delle regole per programma contiene un ritorno a capo e non può " +
             "essere salvata. Le regole non sono state salvate.";
  }
  return "Errore sconosciuto del " + name + " " + file + ".";
}

}  // namespace quellix
