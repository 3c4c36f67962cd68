#include "platform/sim/headless_host.hpp"

#include "platform/sim/headless_toolkit.hpp"

namespace quellix {

std::string MemorySettings::Get(const std::string& section, const std::string& key, const std::string& defaultValue) {
  ++uses_;
  const auto* v = Find(section, key);
  return v ? *v : defaultValue;
}

bool MemorySettings::Save(const std::string& section, const std::string& key, const std::string& value) {
  ++uses_;
  values_[{section, key}] = value;
  return true;
}

const std::string* MemorySettings::Find(const std::string& section, const std::string& key) const {
  const auto it = values_.find({section, key});
  return it == values_.end() ? nullptr : &it->second;
}

int HeadlessHost::RunMessageLoop() { return forms_.RunEvents(); }

void HeadlessHost::EndProgram() {
  ended_ = true;
  forms_.EndEventLoops();
}

PlatformProblem HeadlessHost::ShellNotifyIcon(NotifyIconMessage message, std::span<const std::uint8_t, 88> record,
                                              WindowHandle window, std::uintptr_t icon) {
  iconRequests_.push_back({message, std::vector<std::uint8_t>(record.begin(), record.end()), window, icon});
  return iconRefusal_;
}

}  // namespace quellix
