/*
 * Keeps a topic's member list steady while handlers run: a member that leaves during a notice is
 * only marked, and the outermost notice to end sweeps the marked ones out.
 */
#include "app/topic.hpp"

#include <algorithm>

namespace quellix {

TopicMembers::~TopicMembers() = default;

Subscription TopicMembers::Add(std::unique_ptr<Handling> handling) {
  // Numbers start at 1, which leaves 0 free as the mark.
  const std::uint64_t id = ++lastId_;
  members_.push_back({id, std::move(handling)});
  ++live_;
  return Subscription(this, id);
}

void TopicMembers::Remove(std::uint64_t id) {
  for (auto it = members_.begin(); it != members_.end(); ++it) {
    if (it->id != id) continue;
    --live_;
    // Erasing during a notice would shift the members still to be told and could destroy the
    // handler that is running.
    if (telling_ > 0) {
      it->id = 0;  // the notice under way skips it; it goes when the notice ends
      marked_ = true;
    } else {
      members_.erase(it);
    }
    return;
  }
}

void TopicMembers::EndTelling() {
  if (--telling_ == 0 && marked_) {
    marked_ = false;
    std::erase_if(members_, [](const Member& m) { return m.id == 0; });
  }
}

}  // namespace quellix
