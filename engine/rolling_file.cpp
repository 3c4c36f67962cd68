#include "engine/rolling_file.hpp"

namespace quellix {

std::optional<RollingFile::Failure> RollingFile::Append(std::string_view line) {
  if (!size_) size_ = files_.FileSize(path_).value_or(0);
  if (*size_ > 0 && *size_ + line.size() > largest_) {
    if (auto error = files_.RenameFile(path_, RolledPath(path_))) {
      size_.reset();
      return Failure{true, std::move(*error)};
    }
    size_ = 0;
  }
  FileAppendResult appended = files_.AppendToFile(path_, line);
  if (appended.error) {
    size_.reset();
    return Failure{false, std::move(*appended.error)};
  }
  size_ = appended.size;
  return std::nullopt;
}

}  // namespace quellix
