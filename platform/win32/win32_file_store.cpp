#include "platform/win32/win32_file_store.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/win32/text_encoding.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {
namespace {

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Several system codes fold into one cause, so callers need not know them; the exact code still
// travels in the FileError.
FileError::Cause CauseOf(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FileError::Cause::Denied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileError::Cause::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileError::Cause::InUse;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileError::Cause::Missing;
    default: return FileError::Cause::Other;
  }
}

FileError Failure(FailureTrace& trace, FileError::Kind kind, const std::string& path, DWORD code,
                  std::string_view call) {
  return Traced(trace, FileError{kind, path, static_cast<int>(code), CauseOf(code), call});
}

}  // namespace

FileReadResult Win32FileStore::ReadWholeFile(const std::string& path) {
  UniqueFile file(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD code = GetLastError();
    const auto kind = IsMissing(code) ? FileError::Kind::NotFound : FileError::Kind::Open;
    return {{}, Failure(*trace_, kind, path, code, "CreateFileW")};
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr))
      return {{}, Failure(*trace_, FileError::Kind::Read, path, GetLastError(), "ReadFile")};
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return {std::move(bytes), std::nullopt};
}

FileReadResult Win32FileStore::ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t count) {
  UniqueFile file(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD code = GetLastError();
    const auto kind = IsMissing(code) ? FileError::Kind::NotFound : FileError::Kind::Open;
    return {{}, Failure(*trace_, kind, path, code, "CreateFileW")};
  }
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN))
    return {{}, Failure(*trace_, FileError::Kind::Read, path, GetLastError(), "SetFilePointerEx")};
  std::string bytes(count, '\0');
  DWORD got = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(count), &got, nullptr))
    return {{}, Failure(*trace_, FileError::Kind::Read, path, GetLastError(), "ReadFile")};
  bytes.resize(got);
  return {std::move(bytes), std::nullopt};
}

std::optional<FileError> Win32FileStore::ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::string temporaryPath = TemporaryPathFor(path);
  const std::wstring temporary = Utf8ToWide(temporaryPath);
  {
    UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return Failure(*trace_, FileError::Kind::Open, temporaryPath, GetLastError(), "CreateFileW");
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD wrote = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      if (!WriteFile(file.Get(), bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
        const DWORD code = GetLastError();
        file.Reset();
        DeleteFileW(temporary.c_str());
        return Failure(*trace_, FileError::Kind::Write, temporaryPath, code, "WriteFile");
      }
      done += wrote;
    }
    if (!FlushFileBuffers(file.Get())) {
      const DWORD code = GetLastError();
      file.Reset();
      DeleteFileW(temporary.c_str());
      return Failure(*trace_, FileError::Kind::Write, temporaryPath, code, "FlushFileBuffers");
    }
  }
  if (!MoveFileExW(temporary.c_str(), Utf8ToWide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    DeleteFileW(temporary.c_str());
    return Failure(*trace_, FileError::Kind::Replace, path, code, "MoveFileExW");
  }
  return std::nullopt;
}

std::optional<FileError> Win32FileStore::CopyWholeFile(const std::string& from, const std::string& to) {
  if (CopyFileW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), FALSE)) return std::nullopt;
  const DWORD code = GetLastError();
  if (IsMissing(code)) return Failure(*trace_, FileError::Kind::NotFound, from, code, "CopyFileW");
  return Failure(*trace_, FileError::Kind::Copy, to, code, "CopyFileW");
}

FileAppendResult Win32FileStore::AppendToFile(const std::string& path, std::string_view bytes) {
  // Windows refuses to open a read-only file for writing; Wine run by the superuser does
  // not, so the mark is asked first.
  if (IsReadOnly(path)) return {0, Failure(*trace_, FileError::Kind::Open, path, ERROR_ACCESS_DENIED, "CreateFileW")};
  // Open, write and close at once, sharing reading and writing meanwhile, so that an editor
  // can open the file at any time; appending data alone, writes always go to the end.
  UniqueFile file(CreateFileW(Utf8ToWide(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
  if (!file) return {0, Failure(*trace_, FileError::Kind::Open, path, GetLastError(), "CreateFileW")};
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(file.Get(), bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0)
      return {0, Failure(*trace_, FileError::Kind::Append, path, GetLastError(), "WriteFile")};
    done += wrote;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size))
    return {0, Failure(*trace_, FileError::Kind::Append, path, GetLastError(), "GetFileSizeEx")};
  return {static_cast<std::uint64_t>(size.QuadPart), std::nullopt};
}

std::optional<std::uint64_t> Win32FileStore::FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;
  // The high half is widened before the shift, so sizes from 4 GiB up come out right: high 1 and
  // low 5 give 4294967301.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<FileError> Win32FileStore::RenameFile(const std::string& from, const std::string& to) {
  if (MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return std::nullopt;
  return Failure(*trace_, FileError::Kind::Rename, from, GetLastError(), "MoveFileExW");
}

bool Win32FileStore::IsReadOnly(const std::string& path) {
  // A path that does not exist counts as not read-only, which lets AppendToFile go on and create
  // the file.
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace quellix::win32
