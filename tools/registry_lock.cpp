// Makes a key of HKEY_CURRENT_USER unreadable, or readable again, for the settings tests.
//   registry_lock.exe lock|unlock SUBKEY
// lock gives the key an empty access list, so that nobody may open it to read or write its
// values; its owner may still change the list, which is what unlock does (no list: all
// access). Ends with 0 when the key took the change.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const bool lock = std::strcmp(argv[1], "lock") == 0;
  if (!lock && std::strcmp(argv[1], "unlock") != 0) return 2;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, argv[2], 0, WRITE_DAC, &key) != ERROR_SUCCESS) return 1;
  SECURITY_DESCRIPTOR sd;
  ACL empty;
  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
  InitializeAcl(&empty, sizeof empty, ACL_REVISION);
  SetSecurityDescriptorDacl(&sd, TRUE, lock ? &empty : nullptr, FALSE);
  const LONG status = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 0 : 1;
}
