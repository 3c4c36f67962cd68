#include "platform/win32/win32_file_store.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/win32/text_encoding.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {
namespace {

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

FileError Failure(FileError::Kind kind, const std::string& path, DWORD code) {
  return FileError{kind, path, static_cast<int>(code)};
}

}  // namespace

FileReadResult Win32FileStore::ReadWholeFile(const std::string& path) {
  UniqueFile file(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD code = GetLastError();
    return {{}, Failure(IsMissing(code) ? FileError::Kind::NotFound : FileError::Kind::Open, path, code)};
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr))
      return {{}, Failure(FileError::Kind::Read, path, GetLastError())};
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return {std::move(bytes), std::nullopt};
}

std::optional<FileError> Win32FileStore::ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::string temporaryPath = TemporaryPathFor(path);
  const std::wstring temporary = Utf8ToWide(temporaryPath);
  {
    UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return Failure(FileError::Kind::Open, temporaryPath, GetLastError());
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD wrote = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      if (!WriteFile(file.Get(), bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
        const DWORD code = GetLastError();
        file.Reset();
        DeleteFileW(temporary.c_str());
        return Failure(FileError::Kind::Write, temporaryPath, code);
      }
      done += wrote;
    }
    if (!FlushFileBuffers(file.Get())) {
      const DWORD code = GetLastError();
      file.Reset();
      DeleteFileW(temporary.c_str());
      return Failure(FileError::Kind::Write, temporaryPath, code);
    }
  }
  if (!MoveFileExW(temporary.c_str(), Utf8ToWide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    DeleteFileW(temporary.c_str());
    return Failure(FileError::Kind::Replace, path, code);
  }
  return std::nullopt;
}

std::optional<FileError> Win32FileStore::CopyWholeFile(const std::string& from, const std::string& to) {
  if (CopyFileW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), FALSE)) return std::nullopt;
  const DWORD code = GetLastError();
  if (IsMissing(code)) return Failure(FileError::Kind::NotFound, from, code);
  return Failure(FileError::Kind::Copy, to, code);
}

bool Win32FileStore::IsReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace quellix::win32
