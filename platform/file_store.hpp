#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_error.hpp"

namespace quellix {

// What went wrong with a file, and where. Paths are UTF-8; the backend turns them into
// the system's own form, so a folder whose name lies outside the ANSI code page works.
struct FileError {
  enum class Kind {
    NotFound,  // the file does not exist
    Open,      // it exists (or must be created) but cannot be opened
    Read,
    Write,     // writing or flushing the temporary file
    Replace,   // putting the temporary file in the place of the old one
    Copy,
    Append,    // adding to the end of the file
    Rename,
  };
  // What the platform's error number says, in terms that every backend shares.
  enum class Cause {
    Other,
    Denied,     // no right to write there: a read-only file, disk or folder
    DiskFull,
    InUse,      // another program holds the file and does not share it
    Missing,    // the file or its folder does not exist
  };
  Kind kind = Kind::Open;
  std::string path;
  int systemCode = 0;  // the platform's error number, 0 when it gave none
  Cause cause = Cause::Other;
  std::string_view call;  // the native call that failed, by its name; empty when none did
};

// The failed call behind a file's error, as the messages quote it.
inline PlatformError FailedCall(const FileError& error) {
  return {error.call, static_cast<std::uint32_t>(error.systemCode)};
}

struct FileAppendResult {
  std::uint64_t size = 0;  // the file's size after the append
  std::optional<FileError> error;
};

struct FileReadResult {
  std::string bytes;
  std::optional<FileError> error;
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual FileReadResult ReadWholeFile(const std::string& path) = 0;
  // Up to count bytes of path from offset on: fewer at the file's end, none past it. The
  // file stays open to writers meanwhile (the passes append to it), so a long file can be
  // read a piece at a time in bounded memory.
  virtual FileReadResult ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t count) = 0;
  // Writes bytes to a temporary file beside path, flushes it to the disk and puts it in
  // the place of path in one step: path holds either its old contents or the new ones.
  virtual std::optional<FileError> ReplaceWholeFile(const std::string& path, std::string_view bytes) = 0;
  virtual std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to) = 0;
  // Whether path is marked read-only. A replace would take the mark away where the system
  // lets it (Wine does), so writers ask first. A missing file is not read-only.
  virtual bool IsReadOnly(const std::string& path) = 0;

  // Adds bytes to the end of path, creating it when missing, and closes it again; while it
  // is open, other programs may read and write it (a user reads it in an editor). A file
  // marked read-only is refused.
  virtual FileAppendResult AppendToFile(const std::string& path, std::string_view bytes) = 0;
  // The size of path; nothing when it does not exist or cannot be asked.
  virtual std::optional<std::uint64_t> FileSize(const std::string& path) = 0;
  // Gives from the name to, in place of a file that has it.
  virtual std::optional<FileError> RenameFile(const std::string& from, const std::string& to) = 0;
};

// The name of the temporary file that ReplaceWholeFile writes beside path.
inline std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

}  // namespace quellix
