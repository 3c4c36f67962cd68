#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_store.hpp"

namespace quellix {

// What a full file is renamed to, in place of an older one.
inline std::string RolledPath(const std::string& path) { return path + ".1"; }

// A text file that grows a line at a time, each line one append that leaves the file
// closed, so that an editor can read it at any time. When a line would take the file past
// largest bytes, the file is first renamed RolledPath: it never grows without bound.
class RollingFile {
 public:
  RollingFile(FileStore& files, std::string path, std::uint64_t largest)
      : files_(files), path_(std::move(path)), largest_(largest) {}

  const std::string& Path() const { return path_; }

  struct Failure {
    bool rolling = false;  // the full file could not be renamed; else the line was not added
    FileError file;
  };
  std::optional<Failure> Append(std::string_view line);
  // The file was changed otherwise (emptied): its size is asked again.
  void Forget() { size_.reset(); }

 private:
  FileStore& files_;
  std::string path_;
  std::uint64_t largest_;
  std::optional<std::uint64_t> size_;  // as the latest append left it; unknown after a failure
};

}  // namespace quellix
