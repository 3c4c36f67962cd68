// The guard that both files of the rules are saved under: a save that fails at any step
// leaves the old file whole, a damaged file is kept as ".bak" before the first save over
// it and only then, and two files saved as one change both change or neither does.
#include "engine/guarded_file.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/program_store.hpp"
#include "memory_file_store.hpp"
#include "platform/sim/cp1252_text.hpp"

namespace quellix {
namespace {

using Kind = RuleFileError::Kind;
const std::string kLists = "C:\\Q\\Quellix.list";
const std::string kPrograms = "C:\\Q\\Quellix.prog";

RuleFileText Text(std::string bytes) { return {std::move(bytes), std::nullopt}; }
// A store's fault at one step and path.
std::function<bool(std::string_view, const std::string&)> FailsAt(std::string_view step, std::string path) {
  return [step, path](std::string_view s, const std::string& p) { return s == step && p == path; };
}
std::string At(const MemoryFileStore& files, const std::string& path) {
  const auto it = files.files.find(path);
  return it == files.files.end() ? "(none)" : it->second;
}

TEST(GuardedFile, ASaveThatFailsAtAnyStepLeavesTheOldFileWholeAndItsDamageKnown) {
  RuleFileError emptyList;
  emptyList.kind = Kind::EmptyList;
  struct Case {
    const char* name;
    bool damaged;
    std::function<void(MemoryFileStore&)> spoil;
    RuleFileText text;
    Kind kind;
    std::optional<FileError::Kind> cause;
    std::string at;  // the path that the error names
  } cases[] = {
      {"the writer's own error", true, [](MemoryFileStore&) {}, {{}, emptyList}, Kind::EmptyList, std::nullopt, kLists},
      {"a read-only file", true, [](MemoryFileStore& f) { f.readOnly.insert(kLists); }, Text("new"), Kind::ReadOnly,
       std::nullopt, kLists},
      {"a damaged file that cannot be kept", true, [](MemoryFileStore& f) { f.Fails = FailsAt("copy", kLists + ".bak"); },
       Text("new"), Kind::Backup, FileError::Kind::Copy, kLists + ".bak"},
      {"a temporary file that cannot be written", false,
       [](MemoryFileStore& f) { f.Fails = FailsAt("write", "C:\\Q\\Quellix.list.tmp"); }, Text("new"), Kind::WriteFailed,
       FileError::Kind::Write, kLists},
      {"a temporary file that cannot take the old one's place", true,
       [](MemoryFileStore& f) { f.Fails = FailsAt("replace", kLists); }, Text("new"), Kind::WriteFailed,
       FileError::Kind::Replace, kLists},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileStore files;
    files.files[kLists] = "old";
    GuardedFile file(files, RuleFile::Lists, kLists);
    file.MarkDamaged(c.damaged);
    c.spoil(files);
    const auto error = file.Save(c.text);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, c.kind);
    EXPECT_EQ(error->of, RuleFile::Lists);
    EXPECT_EQ(error->path, c.at);
    EXPECT_EQ(error->file ? std::optional(error->file->kind) : std::nullopt, c.cause);
    EXPECT_EQ(At(files, kLists), "old");
    EXPECT_EQ(At(files, kLists + ".bak"), c.kind == Kind::WriteFailed && c.damaged ? "old" : "(none)");
    EXPECT_EQ(files.replaces, 0);

    // With the fault gone, the next save is the first over the damaged file still.
    files.Fails = [](std::string_view, const std::string&) { return false; };
    files.readOnly.clear();
    files.files[kLists] = "old, still";
    ASSERT_FALSE(file.Save(Text("new")));
    EXPECT_EQ(At(files, kLists), "new");
    EXPECT_EQ(At(files, kLists + ".bak"), c.damaged ? "old, still" : "(none)");
  }
}

TEST(GuardedFile, ADamagedFileIsKeptAsBakBeforeTheFirstSaveOnly) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileStore&, GuardedFile&)> read;
    bool kept;
  } cases[] = {
      {"a file that could not be read",
       [](MemoryFileStore& f, GuardedFile& g) {
         f.Fails = FailsAt("read", kLists);
         EXPECT_EQ(g.Read().error->kind, Kind::ReadFailed);
         f.Fails = [](std::string_view, const std::string&) { return false; };
       },
       true},
      {"bytes that its store found damaged",
       [](MemoryFileStore&, GuardedFile& g) {
         EXPECT_FALSE(g.Read().error);
         g.MarkDamaged(true);
       },
       true},
      {"damage that a later read found gone",
       [](MemoryFileStore&, GuardedFile& g) {
         g.MarkDamaged(true);
         EXPECT_FALSE(g.Read().error);
         g.MarkDamaged(false);
       },
       false},
      {"a missing file",
       [](MemoryFileStore& f, GuardedFile& g) {
         f.files.erase(kLists);
         EXPECT_TRUE(g.Read().Missing());
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileStore files;
    files.files[kLists] = "damaged";
    GuardedFile file(files, RuleFile::Lists, kLists);
    c.read(files, file);
    ASSERT_FALSE(file.Save(Text("first")));
    ASSERT_FALSE(file.Save(Text("second")));
    EXPECT_EQ(At(files, kLists), "second");
    EXPECT_EQ(At(files, kLists + ".bak"), c.kept ? "damaged" : "(none)");
  }
}

TEST(GuardedFile, AReadBackThatFailsLeavesTheNewFileAndTheOldRulesInUse) {
  MemoryFileStore files;
  files.files[kPrograms] = "mai\tkeepass.exe\r\n";
  Cp1252Text ansi;
  ProgramStore store(files, ansi, kPrograms);
  ASSERT_FALSE(store.Read());
  files.Fails = FailsAt("read", kPrograms);
  const auto saved = store.WriteAndReadBack({ProgramLineOf({ProgramAction::Never, "altro.exe", {}, {}})});
  EXPECT_TRUE(saved.written);
  ASSERT_TRUE(saved.error);
  EXPECT_EQ(saved.error->kind, Kind::ReadFailed);
  EXPECT_EQ(saved.error->of, RuleFile::Programs);
  EXPECT_EQ(At(files, kPrograms), "mai\taltro.exe\r\n");
  EXPECT_EQ(store.Lines().at(0).rule->program, "keepass.exe");
  // The file holds what was written: the next save keeps no ".bak" of it.
  ASSERT_FALSE(store.Write(store.Lines()));
  EXPECT_EQ(At(files, kPrograms + ".bak"), "(none)");
}

TEST(SaveTogether, BothFilesChangeOrTheFirstIsPutBack) {
  RuleFileError lineBreak;
  lineBreak.kind = Kind::LineHasBreak;
  using Outcome = PairSave::Outcome;
  struct Case {
    const char* name;
    std::function<void(MemoryFileStore&)> spoil;
    RuleFileText second;
    Outcome outcome;
    std::optional<RuleFile> failed;
    bool putBack;
    const char* lists;     // the first file afterwards
    const char* programs;  // the second
  } cases[] = {
      {"nothing in the way", [](MemoryFileStore&) {}, Text("new programs"), Outcome::Saved, std::nullopt, false,
       "new lists", "new programs"},
      {"a read-only first file", [](MemoryFileStore& f) { f.readOnly.insert(kLists); }, Text("new programs"),
       Outcome::Refused, RuleFile::Lists, false, "old lists", "old programs"},
      {"a read-only second file", [](MemoryFileStore& f) { f.readOnly.insert(kPrograms); }, Text("new programs"),
       Outcome::Refused, RuleFile::Programs, false, "old lists", "old programs"},
      {"the second's writer error", [](MemoryFileStore&) {}, {{}, lineBreak}, Outcome::Refused, RuleFile::Programs,
       false, "old lists", "old programs"},
      {"a first file that cannot be replaced", [](MemoryFileStore& f) { f.Fails = FailsAt("replace", kLists); },
       Text("new programs"), Outcome::FirstNotWritten, RuleFile::Lists, false, "old lists", "old programs"},
      {"a second file that cannot be replaced", [](MemoryFileStore& f) { f.Fails = FailsAt("replace", kPrograms); },
       Text("new programs"), Outcome::SecondNotWritten, RuleFile::Programs, true, "old lists", "old programs"},
      {"a first file that cannot be put back",
       [](MemoryFileStore& f) {
         f.Fails = [&f](std::string_view step, const std::string& path) {
           return step == "replace" && (path == kPrograms || f.replaces > 0);
         };
       },
       Text("new programs"), Outcome::SecondNotWritten, RuleFile::Programs, false, "new lists", "old programs"},
      {"a first file whose old bytes could not be read",
       [](MemoryFileStore& f) {
         f.Fails = [](std::string_view step, const std::string& path) {
           return (step == "read" && path == kLists) || (step == "replace" && path == kPrograms);
         };
       },
       Text("new programs"), Outcome::SecondNotWritten, RuleFile::Programs, false, "new lists", "old programs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileStore files;
    files.files = {{kLists, "old lists"}, {kPrograms, "old programs"}};
    GuardedFile lists(files, RuleFile::Lists, kLists);
    GuardedFile programs(files, RuleFile::Programs, kPrograms);
    c.spoil(files);
    const PairSave saved = SaveTogether(lists, Text("new lists"), programs, c.second);
    EXPECT_EQ(saved.outcome, c.outcome);
    EXPECT_EQ(saved.error ? std::optional(saved.error->of) : std::nullopt, c.failed);
    if (saved.error) {
      EXPECT_EQ(saved.error->path, c.failed == RuleFile::Lists ? kLists : kPrograms);
    }
    EXPECT_EQ(saved.firstPutBack, c.putBack);
    EXPECT_EQ(At(files, kLists), c.lists);
    EXPECT_EQ(At(files, kPrograms), c.programs);
    if (c.outcome == Outcome::Refused) {
      EXPECT_EQ(files.replaces, 0);  // nothing was written
    }
  }
}

}  // namespace
}  // namespace quellix
