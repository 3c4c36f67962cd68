/*
 * Plays the system's services in memory. Settings live in a map, icon requests are recorded and
 * answered with a refusal set beforehand, and the message loop and the program's end are handed to
 * the headless toolkit, which owns the queue.
 */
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

// Leaves the use count alone, and returns null for an absent key, which tells it apart from a
// stored empty text.
const std::string* MemorySettings::Find(const std::string& section, const std::string& key) const {
  const auto it = values_.find({section, key});
  return it == values_.end() ? nullptr : &it->second;
}

int HeadlessHost::RunMessageLoop() { return forms_.RunEvents(); }

void HeadlessHost::EndProgram() {
  ended_ = true;
  forms_.EndEventLoops();
}

PlatformProblem HeadlessNotifyIcon::AddIcon(WindowHandle owner, std::string_view tip) {
  requests_.push_back({Asked::Add, owner, std::string(tip)});
  owner_ = owner;
  asked_ = true;
  // A refused add still counts as asked, so a later RemoveIcon is recorded too.
  shown_ = !refusal_;
  return Traced(*trace_, refusal_, "icona di notifica");
}

PlatformProblem HeadlessNotifyIcon::ModifyIcon(std::string_view tip) {
  requests_.push_back({Asked::Modify, owner_, std::string(tip)});
  return Traced(*trace_, refusal_, "icona di notifica");
}

void HeadlessNotifyIcon::RemoveIcon() {
  if (!asked_) return;
  // Cleared first, so a second removal records nothing until the next add.
  asked_ = false;
  requests_.push_back({Asked::Remove, owner_, {}});
  shown_ = false;
  Traced(*trace_, refusal_, "icona di notifica");
}

}  // namespace quellix
