/*
 * Stands in for the disk in tests: a map from path to bytes, with a hook that can make chosen
 * steps fail. Reads, replaces and copies ask the hook before they change or return anything, so a
 * failed step leaves the map as it was. Appending, renaming and asking for a size do not consult
 * it.
 */
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_store.hpp"

namespace quellix {

// Files in memory that fail where a test says: at each step that a real store takes, Fails
// is asked with the step ("read", "write" for the temporary file, "replace", "copy") and
// the path it is at, and says whether it fails there.
class MemoryFileStore final : public FileStore {
 public:
  std::map<std::string, std::string> files;
  // Only IsReadOnly looks here; a path in this set can still be replaced or appended to.
  std::set<std::string> readOnly;
  std::function<bool(std::string_view step, const std::string& path)> Fails = [](std::string_view, const std::string&) {
    return false;
  };
  int replaces = 0;  // the replaces that went through

  FileReadResult ReadWholeFile(const std::string& path) override {
    const auto it = files.find(path);
    // A missing file is reported before Fails is asked, so the hook sees reads of existing files
    // only.
    if (it == files.end()) return {{}, Failure(FileError::Kind::NotFound, path, "fopen")};
    if (Fails("read", path)) return {{}, Failure(FileError::Kind::Read, path, "fread")};
    return {it->second, std::nullopt};
  }
  FileReadResult ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t count) override {
    FileReadResult whole = ReadWholeFile(path);
    if (whole.error) return whole;
    // An offset at or past the end gives no bytes and no error, and substr would throw for one
    // past it. A count that is too large is cut: offset 8 and count 5 in a file of 10 bytes give
    // 2.
    whole.bytes = offset < whole.bytes.size() ? whole.bytes.substr(offset, count) : std::string();
    return whole;
  }
  // Both steps are asked about before the map is touched, so after either failure the old bytes
  // are still there. The temporary path appears only in the hook's question and the error, never
  // in files.
  std::optional<FileError> ReplaceWholeFile(const std::string& path, std::string_view bytes) override {
    const std::string temporary = TemporaryPathFor(path);
    if (Fails("write", temporary)) return Failure(FileError::Kind::Write, temporary, "fwrite");
    if (Fails("replace", path)) return Failure(FileError::Kind::Replace, path, "rename");
    files[path] = std::string(bytes);
    ++replaces;
    return std::nullopt;
  }
  std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to) override {
    const auto it = files.find(from);
    if (it == files.end()) return Failure(FileError::Kind::NotFound, from, "copy");
    if (Fails("copy", to)) return Failure(FileError::Kind::Copy, to, "copy");
    files[to] = it->second;
    return std::nullopt;
  }
  bool IsReadOnly(const std::string& path) override { return readOnly.count(path) != 0; }
  FileAppendResult AppendToFile(const std::string& path, std::string_view bytes) override {
    // Indexing creates a missing file as empty, so the first append makes it. The result carries
    // the new size: 5 bytes added to 3 give 8.
    files[path] += bytes;
    return {files[path].size(), std::nullopt};
  }
  std::optional<std::uint64_t> FileSize(const std::string& path) override {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.size();
  }
  std::optional<FileError> RenameFile(const std::string& from, const std::string& to) override {
    const auto it = files.find(from);
    if (it == files.end()) return Failure(FileError::Kind::NotFound, from, "rename");
    // Adding a key to a std::map leaves other iterators valid, so it can still be erased
    // afterwards. A file already at the new path is overwritten.
    files[to] = it->second;
    files.erase(it);
    return std::nullopt;
  }

 private:
  static FileError Failure(FileError::Kind kind, const std::string& path, std::string_view call) {
    FileError e;
    e.kind = kind;
    e.path = path;
    e.systemCode = kind == FileError::Kind::NotFound ? 2 : 5;
    e.cause = kind == FileError::Kind::NotFound ? FileError::Cause::Missing : FileError::Cause::Denied;
    e.call = call;
    return e;
  }
};

}  // namespace quellix
