#pragma once
#include "platform/win32/windows_api.hpp"

#include <string>

#include "platform/settings_store.hpp"

namespace quellix::win32 {

// Settings in HKEY_CURRENT_USER\Software\Quellix\<section>, one string value per key.
class RegistrySettings final : public SettingsStore {
 public:
  std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue) override;
  bool Save(const std::string& section, const std::string& key, const std::string& value) override;
};

}  // namespace quellix::win32
