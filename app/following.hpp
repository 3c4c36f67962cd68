#pragma once
#include <utility>

#include "app/followers.hpp"

namespace quellix {

// A view's membership among the application's followers: it is told of every change for as
// long as this lives, and of none after. Made by Application::Follow.
class Following {
 public:
  Following(Followers& followers, ApplicationFollower& follower) : followers_(&followers), follower_(&follower) {
    followers_->Join(*follower_);
  }
  ~Following() {
    if (followers_) followers_->Leave(*follower_);
  }
  Following(Following&& other) noexcept
      : followers_(std::exchange(other.followers_, nullptr)), follower_(other.follower_) {}
  Following& operator=(Following&&) = delete;
  Following(const Following&) = delete;
  Following& operator=(const Following&) = delete;

 private:
  Followers* followers_;
  ApplicationFollower* follower_;
};

}  // namespace quellix
