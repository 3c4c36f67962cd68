#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/list_store.hpp"
#include "engine/list_file.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_system_text.hpp"
#include "platform/sim/std_file_store.hpp"
#include "test_folder.hpp"

namespace quellix {
namespace {

namespace fs = std::filesystem;

// The position in the braces picks the list: equal, word, pattern, never. The index is not
// checked, so a caller passes no more lists than ListContents has room for.
ListContents Contents(std::initializer_list<ListEntries> lists) {
  ListContents c;
  std::size_t i = 0;
  for (const auto& l : lists) c[i++] = l;
  return c;
}

// Chosen for its edges: spaces around an entry must survive, "ad #*" must not be treated
// specially, and the last list has one blank entry, which is not the same as having no entries.
const ListContents kSample = Contents({{"foo", " Spaced Entry "}, {"casino"}, {"ad #*"}, {""}});

// The number on a count line is the list's last index, not its size: two entries in EqualList give
// " 1 ", one entry gives " 0 ". A blank entry still takes a line, hence the two line ends in a row
// at the end.
TEST(ListFileFormat, WritesCountLinesWithSignPlaceAndCrLf) {
  const auto text = FormatListFile(kSample);
  ASSERT_FALSE(text.error);
  EXPECT_EQ(text.bytes, " 1 \r\nfoo\r\n Spaced Entry \r\n 0 \r\ncasino\r\n 0 \r\nad #*\r\n 0 \r\n\r\n");
  // The first character is the place of the sign: a space for 12, the minus itself for -1. A space
  // follows the number in both cases.
  EXPECT_EQ(CountLineText(12), " 12 ");
  EXPECT_EQ(CountLineText(-1), "-1 ");
  EXPECT_EQ(CountLineText(32767), " 32767 ");
}

TEST(ListFileFormat, ReadsBackWhatItWrites) {
  const auto parsed = ParseListFile(FormatListFile(kSample).bytes);
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(parsed.lists.Contents(), kSample);
  // Two entries are at 0 and 1, so the upper index is 1.
  EXPECT_EQ(parsed.lists.UpperIndex(ListKind::EqualList), 1);
  EXPECT_EQ(parsed.lists.UpperIndex(ListKind::NeverList), 0);
}

// The number is taken from the front of the line and the rest is dropped, as in "2 voci". Spaces
// inside the digits are skipped, so "1 0" is 10 and needs 11 entries. Halves round to the even
// neighbour: 2.5 gives 2 and three entries, 3.5 gives 4 and five entries. -0.4 rounds to 0 and is
// accepted.
TEST(ListFileFormat, CountLinesReadByTheLeadingNumberRule) {
  struct Case {
    const char* countLine;
    std::size_t entries;
  } cases[] = {
      {" 2 ", 3}, {"2", 3}, {"0", 1}, {"2.5", 3}, {"3.5", 5}, {"\t 1 \t", 2}, {"1 0", 11}, {"&H2", 3},
      {"&O3", 4}, {"1e1", 11}, {"+1", 2}, {"1\n", 2}, {"-0.4", 1}, {".6", 2}, {"1abc", 2}, {"2 voci", 3},
  };
  for (const auto& c : cases) {
    std::string bytes = std::string(c.countLine) + "\r\n";
    for (std::size_t i = 0; i < c.entries; ++i) bytes += "e" + std::to_string(i) + "\r\n";
    // Three one-entry lists follow. Had the count been read too low or too high, the parser would
    // take an entry for a count line or the reverse, and "n" would not end up in NeverList.
    bytes += "0\r\nw\r\n0\r\np\r\n0\r\nn";  // the last line ends at the end of the file
    const auto parsed = ParseListFile(bytes);
    ASSERT_FALSE(parsed.error) << '"' << c.countLine << '"';
    EXPECT_EQ(parsed.lists[ListKind::EqualList].size(), c.entries) << '"' << c.countLine << '"';
    EXPECT_EQ(parsed.lists[ListKind::NeverList], ListEntries{"n"});
  }
}

// The first count is 1, so two entries follow: "a\nb", whose line feed is kept as text, and the
// blank one between the two returns. The next count line is " 0" with entry "c". Once NeverList
// has its entry the file is complete, and "extra" and "9" are not looked at.
TEST(ListFileFormat, LoneCrEndsALineLoneLfIsTextAndTrailingLinesAreIgnored) {
  const auto parsed = ParseListFile("1\ra\nb\r\r 0\rc\r\n0\r\np\r\n0\r\nn\r\nextra\r\n9\r\n");
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(parsed.lists[ListKind::EqualList], (ListEntries{"a\nb", ""}));
  EXPECT_EQ(parsed.lists[ListKind::WordList], ListEntries{"c"});
  EXPECT_EQ(parsed.lists[ListKind::NeverList], ListEntries{"n"});
}

TEST(ListFileFormat, DamageIsReportedWithItsLine) {
  struct Case {
    const char* bytes;
    RuleFileError::Kind kind;
    int line;
  } cases[] = {
      {"", RuleFileError::Kind::Truncated, 1},
      {" 2 \r\na\r\nb\r\n", RuleFileError::Kind::Truncated, 4},
      {" 0 \r\na\r\n 0 \r\nb\r\n 0 \r\nc\r\n", RuleFileError::Kind::Truncated, 7},
      {" 0 \r\na\r\n 0 \r\nb\r\n 0 \r\nc\r\n 1 \r\nd\r\n", RuleFileError::Kind::Truncated, 9},
      {"-1 \r\n", RuleFileError::Kind::CountOutOfRange, 1},
      {" 0 \r\na\r\n 32768 \r\n", RuleFileError::Kind::CountOutOfRange, 3},
      {" 0 \r\na\r\n-0.6\r\n", RuleFileError::Kind::CountOutOfRange, 3},
      {"1e400\r\n", RuleFileError::Kind::CountOutOfRange, 1},
      // A count line without a number would read as 0 and shift every later entry into
      // the wrong list, so that entries meant to protect windows would close them.
      {"\r\na\r\n", RuleFileError::Kind::CountMissing, 1},
      {" \t \r\na\r\n", RuleFileError::Kind::CountMissing, 1},
      {"abc\r\n", RuleFileError::Kind::CountMissing, 1},
      {" 0 \r\na\r\nvoci 2\r\n", RuleFileError::Kind::CountMissing, 3},
      {"+\r\n", RuleFileError::Kind::CountMissing, 1},
      {"-.\r\n", RuleFileError::Kind::CountMissing, 1},
      {"&H\r\n", RuleFileError::Kind::CountMissing, 1},
      {"&Hz\r\n", RuleFileError::Kind::CountMissing, 1},
      {"&O8\r\n", RuleFileError::Kind::CountMissing, 1},
      {"\xff\xfe\x01garbage\r\n", RuleFileError::Kind::CountMissing, 1},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseListFile(c.bytes);
    ASSERT_TRUE(parsed.error) << c.bytes;
    EXPECT_EQ(parsed.error->kind, c.kind) << c.bytes;
    EXPECT_EQ(parsed.error->line, c.line) << c.bytes;
  }
}

TEST(ListFileFormat, WriterRefusesWhatCouldNotBeReadBack) {
  const auto withCr = FormatListFile(Contents({{"ok"}, {"citt\xe0\rb"}, {"p"}, {"n"}}));
  ASSERT_TRUE(withCr.error);
  EXPECT_EQ(withCr.error->kind, RuleFileError::Kind::EntryHasReturn);
  EXPECT_EQ(withCr.error->list, ListKind::WordList);
  // The message quotes the ANSI entry in the message's own UTF-8.
  EXPECT_NE(DescribeRuleFileError(*withCr.error, Cp1252Text{}, SimSystemText{}).find("\"citt\u00e0\rb\""), std::string::npos);

  const auto empty = FormatListFile(Contents({{"ok"}, {"w"}, {}, {"n"}}));
  ASSERT_TRUE(empty.error);
  EXPECT_EQ(empty.error->kind, RuleFileError::Kind::EmptyList);

  const auto tooMany = FormatListFile(Contents({ListEntries(kMaxListEntries + 1, "x"), {"w"}, {"p"}, {"n"}}));
  ASSERT_TRUE(tooMany.error);
  EXPECT_EQ(tooMany.error->kind, RuleFileError::Kind::TooManyEntries);
}

// Ties the built-in bytes to both directions of the format: they parse, they come out byte for
// byte the same when written again, and they hold the lists that DefaultFilterLists returns. An
// edit to the bytes that breaks the layout, such as a count line without its spaces, fails here.
TEST(ListFileFormat, TheDeliveredFileIsAsTheWriterWritesIt) {
  const auto parsed = ParseListFile(kDefaultListFileBytes);
  ASSERT_FALSE(parsed.error);
  for (ListKind kind : kAllListKinds) EXPECT_FALSE(parsed.lists[kind].empty());
  EXPECT_EQ(FormatListFile(parsed.lists.Contents()).bytes, kDefaultListFileBytes);
  EXPECT_EQ(DefaultFilterLists(), parsed.lists);
}

// The list file in a folder of its own on the real file system.
class ListFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TestFolder("quellix-");
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "Quellix.list").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Binary mode keeps CR and LF as given on each platform. The stream is a temporary, so the file
  // is flushed and closed before the next statement reads it.
  void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  // A file that cannot be opened gives an empty string, not a failure, so a comparison with
  // expected bytes is what reveals it.
  std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  StdFileStore files_;
  fs::path folder_;
  std::string path_;
};

TEST_F(ListFileOnDisk, MissingAtStartIsCreatedWithTheDefaults) {
  ListStore engine(files_, path_);
  EXPECT_FALSE(engine.ReadListFileAtStart());
  EXPECT_EQ(engine.Lists(), DefaultFilterLists());
  EXPECT_EQ(Get(path_), kDefaultListFileBytes);
}

TEST_F(ListFileOnDisk, MissingAtStartInAFolderThatCannotHoldItRunsOnWithTheDefaults) {
  ListStore engine(files_, (folder_ / "no-such-folder" / "Quellix.list").string());
  EXPECT_FALSE(engine.ReadListFileAtStart());
  EXPECT_EQ(engine.Lists(), DefaultFilterLists());
}

TEST_F(ListFileOnDisk, WriteThenReadGivesTheSameListsAndLeavesNoTemporaryFile) {
  ListStore engine(files_, path_);
  ASSERT_FALSE(engine.WriteListFile(kSample));
  ASSERT_FALSE(engine.ReadListFile());
  EXPECT_EQ(engine.Lists().Contents(), kSample);
  EXPECT_FALSE(fs::exists(TemporaryPathFor(path_)));
}

TEST_F(ListFileOnDisk, ADamagedFileIsLeftAloneAndKeptAsBakBeforeTheNextWrite) {
  const std::string damaged = " 5 \r\nonly one\r\n";
  Put(path_, damaged);
  ListStore engine(files_, path_);
  const auto error = engine.ReadListFileAtStart();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::Truncated);
  EXPECT_EQ(error->line, 3);
  const std::string message = DescribeRuleFileError(*error, Cp1252Text{}, SimSystemText{});
  EXPECT_NE(message.find("riga 3"), std::string::npos);
  EXPECT_NE(message.find("liste di esempio incorporate"), std::string::npos) << message;
  EXPECT_EQ(engine.Lists(), DefaultFilterLists());
  EXPECT_EQ(Get(path_), damaged);

  ASSERT_FALSE(engine.WriteListFile(kSample));
  EXPECT_EQ(Get(path_ + ".bak"), damaged);
  ASSERT_FALSE(engine.ReadListFile());
  // A later write replaces a readable file without touching the backup.
  ASSERT_FALSE(engine.WriteListFile(DefaultFilterLists().Contents()));
  EXPECT_EQ(Get(path_ + ".bak"), damaged);
}

TEST_F(ListFileOnDisk, AHandEditedCountLineWithoutANumberIsADamagedFile) {
  // The NeverList entry would land in WordList if "abc" read as 0.
  const std::string edited = "abc\r\nbanner\r\n 0 \r\nnon chiudere\r\n 0 \r\np\r\n 0 \r\nn\r\n";
  Put(path_, edited);
  ListStore engine(files_, path_);
  const auto error = engine.ReadListFileAtStart();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::CountMissing);
  const std::string message = DescribeRuleFileError(*error, Cp1252Text{}, SimSystemText{});
  EXPECT_NE(message.find("riga 1 (\"abc\")"), std::string::npos) << message;
  EXPECT_EQ(engine.Lists(), DefaultFilterLists());
  EXPECT_EQ(Get(path_), edited);

  ASSERT_FALSE(engine.WriteListFile(kSample));
  EXPECT_EQ(Get(path_ + ".bak"), edited);
}

TEST_F(ListFileOnDisk, AReadOnlyFileIsNotReplaced) {
  ListStore engine(files_, path_);
  ASSERT_FALSE(engine.WriteListFile(kSample));
  const std::string before = Get(path_);
  fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto error = engine.WriteListFile(DefaultFilterLists().Contents());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::ReadOnly);
  const std::string message = DescribeRuleFileError(*error, Cp1252Text{}, SimSystemText{});
  EXPECT_NE(message.find("\"" + path_ + "\" è di sola lettura"), std::string::npos) << message;
  EXPECT_EQ(Get(path_), before);
  EXPECT_FALSE(fs::exists(TemporaryPathFor(path_)));
  EXPECT_FALSE(fs::exists(path_ + ".bak"));
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ListFileOnDisk, AnUnreadableFileIsNeverReplacedUnlessItIsKeptFirst) {
  // A directory where the file goes can be opened yet not read, nor copied, even by root.
  fs::create_directory(path_);
  ListStore engine(files_, path_);
  const auto error = engine.ReadListFileAtStart();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::ReadFailed);
  EXPECT_EQ(engine.Lists(), DefaultFilterLists());

  const auto write = engine.WriteListFile(kSample);
  ASSERT_TRUE(write);
  EXPECT_EQ(write->kind, RuleFileError::Kind::Backup);
  EXPECT_EQ(write->path, path_ + ".bak");
  EXPECT_NE(DescribeRuleFileError(*write, Cp1252Text{}, SimSystemText{}).find("non è stato sovrascritto"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(path_));
}

TEST_F(ListFileOnDisk, AReadThatFailsKeepsTheListsInMemory) {
  ListStore engine(files_, path_);
  ASSERT_FALSE(engine.WriteListFile(kSample));
  ASSERT_FALSE(engine.ReadListFile());
  Put(path_, "-3 \r\n");
  const auto error = engine.ReadListFile();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::CountOutOfRange);
  EXPECT_EQ(error->path, path_);
  EXPECT_NE(DescribeRuleFileError(*error, Cp1252Text{}, SimSystemText{}).find("restano quelle di prima"), std::string::npos);
  EXPECT_EQ(engine.Lists().Contents(), kSample);
}

TEST_F(ListFileOnDisk, AFailedWriteLeavesTheOldFileWholeAndTheEditsInMemory) {
  ListStore engine(files_, path_);
  ASSERT_FALSE(engine.WriteListFile(kSample));
  ASSERT_FALSE(engine.ReadListFile());
  const std::string before = Get(path_);
  // A directory where the temporary file goes stops the write even for root.
  fs::create_directory(TemporaryPathFor(path_));

  ASSERT_FALSE(engine.AppendEqualEntry("new entry"));
  const auto error = engine.WriteListFile(engine.Lists().Contents());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::WriteFailed);
  ASSERT_TRUE(error->file);
  EXPECT_EQ(error->file->kind, FileError::Kind::Open);
  // The call that failed, in the system's words.
  EXPECT_EQ(DescribeRuleFileError(*error, Cp1252Text{}, SimSystemText{})
                .find("Impossibile salvare il file delle liste \"" + path_ + "\". (fopen: Access is denied. Errore 5.) "),
            0u);
  EXPECT_EQ(Get(path_), before);
  EXPECT_EQ(engine.Lists()[ListKind::EqualList].back(), "new entry");
}

TEST_F(ListFileOnDisk, TheFullestListsReadAndWriteAndAFullEqualListRefusesMore) {
  ListStore engine(files_, path_);
  ListContents full = Contents({ListEntries(kMaxListEntries, "x"), {"w"}, {"p"}, ListEntries(kMaxListEntries, "n")});
  ASSERT_FALSE(engine.WriteListFile(full));
  ASSERT_FALSE(engine.ReadListFile());
  EXPECT_EQ(engine.Lists().UpperIndex(ListKind::EqualList), 32767);
  EXPECT_EQ(engine.Lists().Contents(), full);

  const auto error = engine.AppendEqualEntry("one more");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::ListFull);
  EXPECT_EQ(engine.Lists().Contents(), full);
}

// Neither a duplicate nor a blank entry is turned away or merged: the upper index goes from 4 to 6
// after two calls, and the other lists keep their entries.
TEST(AppendEqualEntry, AddsAtTheEndAndKeepsTheRest) {
  FilterLists lists(Contents({{"a", "b", "c", "d", "e"}, {"w"}, {"p"}, {"n"}}));
  ASSERT_TRUE(lists.AppendEqual("a"));
  ASSERT_TRUE(lists.AppendEqual(""));
  EXPECT_EQ(lists.UpperIndex(ListKind::EqualList), 6);
  EXPECT_EQ(lists[ListKind::EqualList], (ListEntries{"a", "b", "c", "d", "e", "a", ""}));
  EXPECT_EQ(lists[ListKind::WordList], ListEntries{"w"});
}

}  // namespace
}  // namespace quellix
