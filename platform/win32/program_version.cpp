#include "platform/win32/program_version.hpp"

#include "platform/win32/windows_api.hpp"

#include <cstring>

namespace quellix::win32 {

Version ReadProgramVersion() {
  // The fixed part of the resource is found by its signature, so version.dll (and its
  // query language) is not needed for three numbers.
  const HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
  if (!resource) return {};
  const HGLOBAL loaded = LoadResource(nullptr, resource);
  const DWORD size = SizeofResource(nullptr, resource);
  const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes) return {};
  for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
    DWORD signature = 0;
    std::memcpy(&signature, bytes + at, sizeof signature);
    if (signature != static_cast<DWORD>(VS_FFI_SIGNATURE)) continue;
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, bytes + at, sizeof info);
    return {HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS)};
  }
  return {};
}

}  // namespace quellix::win32
