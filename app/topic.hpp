#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <deque>

namespace quellix {

class TopicMembers;

// A view's place on one topic: it hears the topic's notices for as long as this lives, and
// none after. Made by Joinable::Join. The topic must outlive it, as the application
// outlives its windows.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(TopicMembers* topic, std::uint64_t id) : topic_(topic), id_(id) {}
  Subscription(Subscription&& other) noexcept
      : topic_(std::exchange(other.topic_, nullptr)), id_(other.id_) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Leave();
      topic_ = std::exchange(other.topic_, nullptr);
      id_ = other.id_;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Leave(); }

  void Leave();

 private:
  TopicMembers* topic_ = nullptr;
  std::uint64_t id_ = 0;
};

// The members of a topic by the number each joined with, without their handlers' types.
class TopicMembers {
 public:
  std::size_t Count() const { return live_; }
  bool Empty() const { return live_ == 0; }

 protected:
  TopicMembers() = default;
  ~TopicMembers() = default;
  TopicMembers(const TopicMembers&) = delete;
  TopicMembers& operator=(const TopicMembers&) = delete;

  std::uint64_t NewId() { return ++lastId_; }
  virtual void Remove(std::uint64_t id) = 0;

  std::size_t live_ = 0;
  int telling_ = 0;  // notices under way: members leave by mark, and go when they end
  bool marked_ = false;

 private:
  friend class Subscription;
  std::uint64_t lastId_ = 0;
};

inline void Subscription::Leave() {
  if (topic_) std::exchange(topic_, nullptr)->Remove(id_);
}

// What a view may do with a topic: join it.
template <typename... Args>
class Joinable : public TopicMembers {
 public:
  using Handler = std::function<void(Args...)>;
  Subscription Join(Handler handler) {
    const std::uint64_t id = NewId();
    members_.push_back({id, std::move(handler)});
    ++live_;
    return Subscription(this, id);
  }

 protected:
  Joinable() = default;
  ~Joinable() = default;

  struct Member {
    std::uint64_t id;  // 0 once it has left
    Handler handler;
  };

  void Remove(std::uint64_t id) override {
    for (auto it = members_.begin(); it != members_.end(); ++it) {
      if (it->id != id) continue;
      --live_;
      if (telling_ > 0) {
        it->id = 0;  // the notice under way skips it; it goes when the notice ends
        marked_ = true;
      } else {
        members_.erase(it);
      }
      return;
    }
  }

  // In the order they joined; a deque, so that a member that joins during a notice moves
  // no handler that is running.
  std::deque<Member> members_;
};

// One kind of change that views may hear: the owner tells it, the views that joined hear
// it in the order they joined (or the newest first). A notice that nobody joined costs a
// test of one number. A member that leaves while others are told is not told; one that
// joins is told from the next notice on.
template <typename... Args>
class Topic final : public Joinable<Args...> {
  using Base = Joinable<Args...>;

 public:
  Topic() = default;

  void Tell(const Args&... args) {
    if (this->live_ == 0) return;
    Telling guard(*this);
    const std::size_t now = this->members_.size();
    for (std::size_t i = 0; i < now; ++i)
      if (this->members_[i].id != 0) this->members_[i].handler(args...);
  }
  void TellNewestFirst(const Args&... args) {
    if (this->live_ == 0) return;
    Telling guard(*this);
    for (std::size_t i = this->members_.size(); i-- > 0;)
      if (this->members_[i].id != 0) this->members_[i].handler(args...);
  }

 private:
  struct Telling {
    explicit Telling(Topic& t) : topic(t) { ++topic.telling_; }
    ~Telling() {
      if (--topic.telling_ == 0 && topic.marked_) {
        topic.marked_ = false;
        std::erase_if(topic.members_, [](const typename Base::Member& m) { return m.id == 0; });
      }
    }
    Topic& topic;
  };
};

}  // namespace quellix
