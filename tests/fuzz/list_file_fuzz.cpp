// The list file reader on arbitrary bytes, and the round trip through the writer: what the
// reader takes, written and read again, gives the same four lists, and writing those gives
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/list_file.hpp"
#include "fuzz_check.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_system_text.hpp"

using namespace quellix;
using fuzz::Quoted;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Cp1252Text ansi;
  const SimSystemText system;
  const ListFileParse parsed = ParseListFile(bytes);
  if (parsed.error) {
    Require(!DescribeRuleFileError(*parsed.error, ansi, system).empty(), "every read error has a message");
    return 0;
  }
  for (ListKind kind : kAllListKinds) {
    const auto count = parsed.lists[kind].size();
    Require(count >= 1 && count <= kMaxListEntries, "every list read holds 1 to 32768 entries");
    Require(parsed.lists.UpperIndex(kind) == static_cast<int>(count) - 1, "the upper index is the count less one");
  }
  // Entries end at a CR, so the writer has no reason to refuse what the reader gave.
  const RuleFileText written = FormatListFile(parsed.lists.Contents());
  Require(!written.error, "the writer takes every set of lists that the reader gave",
          written.error ? DescribeRuleFileError(*written.error, ansi, system) : std::string());
  const ListFileParse again = ParseListFile(written.bytes);
  Require(!again.error, "the reader takes what the writer wrote", Quoted(written.bytes));
  Require(again.lists == parsed.lists, "written and read again, the lists are the same", Quoted(written.bytes));
  Require(FormatListFile(again.lists.Contents()).bytes == written.bytes, "writing the same lists gives the same bytes");
  return 0;
}
