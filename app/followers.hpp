#pragma once
#include <algorithm>
#include <vector>

#include "app/application_follower.hpp"

namespace quellix {

// The views that follow the application, in the order they joined. A view may join or
// leave while the others are told: one that left is not told, one that joined is told
// from the next change on.
class Followers {
 public:
  void Join(ApplicationFollower& follower) {
    if (!Has(follower)) members_.push_back(&follower);
  }
  void Leave(ApplicationFollower& follower) { std::erase(members_, &follower); }
  bool Has(const ApplicationFollower& follower) const {
    return std::find(members_.begin(), members_.end(), &follower) != members_.end();
  }
  std::size_t Count() const { return members_.size(); }

  template <typename Tell>
  void TellEach(Tell tell) {
    const std::vector<ApplicationFollower*> now = members_;
    for (ApplicationFollower* f : now)
      if (Has(*f)) tell(*f);
  }
  template <typename Tell>
  void TellEachNewestFirst(Tell tell) {
    const std::vector<ApplicationFollower*> now = members_;
    for (auto it = now.rbegin(); it != now.rend(); ++it)
      if (Has(**it)) tell(**it);
  }

 private:
  std::vector<ApplicationFollower*> members_;
};

}  // namespace quellix
