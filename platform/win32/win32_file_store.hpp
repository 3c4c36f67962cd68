#pragma once
#include "platform/failure_trace.hpp"
#include "platform/file_store.hpp"

namespace quellix::win32 {

// Files through the wide functions, so that any folder name works. Each failure is written
// to the trace it is given, a missing file excepted; the trace's own files are given none.
class Win32FileStore final : public FileStore {
 public:
  explicit Win32FileStore(FailureTrace& trace = NoTrace()) : trace_(&trace) {}

  FileReadResult ReadWholeFile(const std::string& path) override;
  FileReadResult ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t count) override;
  std::optional<FileError> ReplaceWholeFile(const std::string& path, std::string_view bytes) override;
  std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to) override;
  bool IsReadOnly(const std::string& path) override;
  FileAppendResult AppendToFile(const std::string& path, std::string_view bytes) override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
  std::optional<FileError> RenameFile(const std::string& from, const std::string& to) override;

 private:
  FailureTrace* trace_;
};

}  // namespace quellix::win32
