#pragma once
#include "platform/win32/windows_api.hpp"

#include <string>
#include <utility>

#include "platform/forms/settings_store.hpp"

namespace quellix::win32 {

// An open registry key, closed once.
class RegistryKey {
 public:
  RegistryKey() = default;
  explicit RegistryKey(HKEY key) : key_(key) {}
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey& operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
      Reset();
      key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() { Reset(); }

  HKEY Get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }
  void Reset() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
};

// Settings in HKEY_CURRENT_USER\Software\Quellix\<section>, one string value per key.
class RegistrySettings final : public SettingsStore {
 public:
  std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue) override;
  bool Save(const std::string& section, const std::string& key, const std::string& value) override;
};

}  // namespace quellix::win32
