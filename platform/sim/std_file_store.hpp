#pragma once
#include "platform/failure_trace.hpp"
#include "platform/file_store.hpp"

namespace quellix {

// Real files through the C library, for the portable build and its tests. A file without
// any write permission stands for a file marked read-only.
class StdFileStore final : public FileStore {
 public:
  FileReadResult ReadWholeFile(const std::string& path) override;
  FileReadResult ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t count) override;
  std::optional<FileError> ReplaceWholeFile(const std::string& path, std::string_view bytes) override;
  std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to) override;
  bool IsReadOnly(const std::string& path) override;
  FileAppendResult AppendToFile(const std::string& path, std::string_view bytes) override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
  std::optional<FileError> RenameFile(const std::string& from, const std::string& to) override;

  void TraceTo(FailureTrace& trace) { trace_ = &trace; }
  // How many times a file was asked about or written, for a test that wants none.
  std::size_t Calls() const { return calls_; }
  // The most bytes that one read gave back, for a test of bounded reading.
  std::size_t LargestRead() const { return largestRead_; }

 private:
  FileReadResult Counted(FileReadResult read);

  std::size_t calls_ = 0;
  FailureTrace* trace_ = &NoTrace();
  std::size_t largestRead_ = 0;
};

}  // namespace quellix
