#include "engine/program_store.hpp"

#include <algorithm>
#include <utility>

namespace quellix {

ProgramStore::ProgramStore(FileStore& files, const AnsiText& ansi, std::string path)
    : file_(files, RuleFile::Programs, std::move(path)), ansi_(ansi) {}

std::optional<RuleFileError> ProgramStore::Read() {
  auto read = file_.Read();
  if (read.Missing()) {
    lines_.clear();
    index_ = ProgramRuleIndex();
    file_.MarkDamaged(false);
    return std::nullopt;
  }
  if (read.error) return std::move(read.error);
  lines_ = ParseProgramFile(read.bytes);
  index_ = ProgramRuleIndex(lines_, ansi_);
  file_.MarkDamaged(std::any_of(lines_.begin(), lines_.end(), [](const ProgramLine& l) { return IsDamage(l.fault); }));
  return std::nullopt;
}

std::optional<RuleFileError> ProgramStore::ReadBack() {
  auto error = Read();
  file_.MarkDamaged(false);
  return error;
}

std::optional<RuleFileError> ProgramStore::Write(const ProgramLines& lines) {
  return file_.Save(FormatProgramFile(lines));
}

ProgramStore::SaveOutcome ProgramStore::WriteAndReadBack(const ProgramLines& lines) {
  if (auto error = Write(lines)) return {std::move(error), false};
  return {ReadBack(), true};
}

}  // namespace quellix
