#pragma once
#include <string>

namespace quellix {

// Per-user settings: text values by section and key, for this program.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored value, or defaultValue for an absent key.
  virtual std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue) = 0;
  // Creates or replaces the value; false when the store refused it.
  virtual bool Save(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace quellix
