#include "platform/sim/std_file_store.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace quellix {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose. The
// result of fclose is dropped here, so the writing methods close by hand on success.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

FileError::Cause CauseOf(int code) {
  switch (code) {
    case EACCES:
    case EPERM:
    case EROFS: return FileError::Cause::Denied;
    case ENOSPC:
    case EDQUOT: return FileError::Cause::DiskFull;
    case ETXTBSY: return FileError::Cause::InUse;
    case ENOENT:
    case ENOTDIR: return FileError::Cause::Missing;
    default: return FileError::Cause::Other;
  }
}

// The code that Windows gives for the same failure, so that the headless services speak
// one system's numbers.
int WindowsCodeFor(int code) {
  switch (code) {
    case ENOENT: return 2;   // ERROR_FILE_NOT_FOUND
    case ENOTDIR: return 3;  // ERROR_PATH_NOT_FOUND
    case EACCES:
    case EPERM:
    case EISDIR: return 5;  // ERROR_ACCESS_DENIED, as Windows refuses to open a folder
    case EROFS: return 19;  // ERROR_WRITE_PROTECT
    case ETXTBSY: return 32;  // ERROR_SHARING_VIOLATION
    case ENOSPC:
    case EDQUOT: return 112;  // ERROR_DISK_FULL
    default: return 31;       // ERROR_GEN_FAILURE
  }
}

FileError Failure(FailureTrace& trace, FileError::Kind kind, const std::string& path, int code,
                  std::string_view call) {
  return Traced(trace, FileError{kind, path, WindowsCodeFor(code), CauseOf(code), call});
}

// Empty bytes may have no data at all, which fwrite must not be given.
bool WriteAll(std::FILE* f, std::string_view bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

}  // namespace

FileReadResult StdFileStore::ReadWholeFile(const std::string& path) {
  ++calls_;
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    const int code = errno;
    return {{}, Failure(*trace_, code == ENOENT ? FileError::Kind::NotFound : FileError::Kind::Open, path, code, "fopen")};
  }
  std::string bytes;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(f.get())) return {{}, Failure(*trace_, FileError::Kind::Read, path, errno, "fread")};
  return Counted({std::move(bytes), std::nullopt});
}

FileReadResult StdFileStore::ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t count) {
  ++calls_;
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    const int code = errno;
    return {{}, Failure(*trace_, code == ENOENT ? FileError::Kind::NotFound : FileError::Kind::Open, path, code, "fopen")};
  }
  if (::fseeko(f.get(), static_cast<off_t>(offset), SEEK_SET) != 0)
    return {{}, Failure(*trace_, FileError::Kind::Read, path, errno, "fseeko")};
  std::string bytes(count, '\0');
  bytes.resize(std::fread(bytes.data(), 1, count, f.get()));
  if (std::ferror(f.get())) return {{}, Failure(*trace_, FileError::Kind::Read, path, errno, "fread")};
  return Counted({std::move(bytes), std::nullopt});
}

FileReadResult StdFileStore::Counted(FileReadResult read) {
  largestRead_ = std::max(largestRead_, read.bytes.size());
  return read;
}

std::optional<FileError> StdFileStore::ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  ++calls_;
  const std::string temporary = TemporaryPathFor(path);
  {
    File f(std::fopen(temporary.c_str(), "wb"));
    if (!f) return Failure(*trace_, FileError::Kind::Open, temporary, errno, "fopen");
    if (!WriteAll(f.get(), bytes) || std::fflush(f.get()) != 0 || ::fsync(fileno(f.get())) != 0) {
      const int code = errno;
      f.reset();
      std::remove(temporary.c_str());
      return Failure(*trace_, FileError::Kind::Write, temporary, code, "fwrite");
    }
    if (std::fclose(f.release()) != 0) {
      const int code = errno;
      std::remove(temporary.c_str());
      return Failure(*trace_, FileError::Kind::Write, temporary, code, "fclose");
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    std::remove(temporary.c_str());
    return Failure(*trace_, FileError::Kind::Replace, path, code, "rename");
  }
  return std::nullopt;
}

std::optional<FileError> StdFileStore::CopyWholeFile(const std::string& from, const std::string& to) {
  ++calls_;
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) return std::nullopt;
  const bool missing = ec == std::errc::no_such_file_or_directory;
  return Failure(*trace_, missing ? FileError::Kind::NotFound : FileError::Kind::Copy, missing ? from : to, ec.value(),
                 "copy_file");
}

FileAppendResult StdFileStore::AppendToFile(const std::string& path, std::string_view bytes) {
  ++calls_;
  // Permissions do not hold back the superuser, who runs the tests in a container: the
  // write bits are asked first, as Windows refuses a file marked read-only.
  if (IsReadOnly(path)) return {0, Failure(*trace_, FileError::Kind::Open, path, EACCES, "fopen")};
  File f(std::fopen(path.c_str(), "ab"));
  if (!f) return {0, Failure(*trace_, FileError::Kind::Open, path, errno, "fopen")};
  if (!WriteAll(f.get(), bytes) || std::fflush(f.get()) != 0)
    return {0, Failure(*trace_, FileError::Kind::Append, path, errno, "fwrite")};
  const long end = std::ftell(f.get());
  if (std::fclose(f.release()) != 0) return {0, Failure(*trace_, FileError::Kind::Append, path, errno, "fclose")};
  return {end < 0 ? 0 : static_cast<std::uint64_t>(end), std::nullopt};
}

std::optional<std::uint64_t> StdFileStore::FileSize(const std::string& path) {
  ++calls_;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

std::optional<FileError> StdFileStore::RenameFile(const std::string& from, const std::string& to) {
  ++calls_;
  if (std::rename(from.c_str(), to.c_str()) != 0) return Failure(*trace_, FileError::Kind::Rename, from, errno, "rename");
  return std::nullopt;
}

bool StdFileStore::IsReadOnly(const std::string& path) {
  ++calls_;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace quellix
