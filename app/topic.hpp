#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/callback.hpp"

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

// The members of a topic by the number each joined with, without their handlers' types:
// one copy of the bookkeeping for every kind of topic, however many there are.
class TopicMembers {
 public:
  std::size_t Count() const { return live_; }
  bool Empty() const { return live_ == 0; }

 protected:
  TopicMembers() = default;
  ~TopicMembers();
  TopicMembers(const TopicMembers&) = delete;
  TopicMembers& operator=(const TopicMembers&) = delete;

  // A member's handler, of its topic's type.
  struct Handling {
    virtual ~Handling() = default;
  };
  struct Member {
    std::uint64_t id;  // 0 once it has left
    std::unique_ptr<Handling> handling;
  };

  Subscription Add(std::unique_ptr<Handling> handling);

  // While a notice is under way, members leave by mark and go when it ends.
  class Telling {
   public:
    explicit Telling(TopicMembers& topic) : topic_(topic) { ++topic_.telling_; }
    ~Telling() { topic_.EndTelling(); }
    Telling(const Telling&) = delete;
    Telling& operator=(const Telling&) = delete;

   private:
    TopicMembers& topic_;
  };

  // In the order they joined. Each handler lives on its own, so that a member that joins
  // during a notice moves no handler that is running.
  std::vector<Member> members_;
  std::size_t live_ = 0;

 private:
  friend class Subscription;
  void Remove(std::uint64_t id);
  void EndTelling();

  std::uint64_t lastId_ = 0;
  int telling_ = 0;  // notices under way
  bool marked_ = false;
};

inline void Subscription::Leave() {
  if (topic_) std::exchange(topic_, nullptr)->Remove(id_);
}

// What a view may do with a topic: join it.
template <typename... Args>
class Joinable : public TopicMembers {
 public:
  using Handler = Callback<void(Args...)>;
  Subscription Join(Handler handler) { return Add(std::make_unique<HandlerOf>(std::move(handler))); }

 protected:
  Joinable() = default;
  ~Joinable() = default;

  struct HandlerOf final : Handling {
    explicit HandlerOf(Handler h) : handler(std::move(h)) {}
    Handler handler;
  };
  void Call(std::size_t i, const Args&... args) {
    if (members_[i].id != 0) static_cast<HandlerOf&>(*members_[i].handling).handler(args...);
  }
};

// One kind of change that views may hear: the owner tells it, the views that joined hear
// it in the order they joined (or the newest first). A notice that nobody joined costs a
// test of one number. A member that leaves while others are told is not told; one that
// joins is told from the next notice on.
template <typename... Args>
class Topic final : public Joinable<Args...> {
 public:
  Topic() = default;

  void Tell(const Args&... args) {
    if (this->live_ == 0) return;
    typename TopicMembers::Telling guard(*this);
    const std::size_t now = this->members_.size();
    for (std::size_t i = 0; i < now; ++i) this->Call(i, args...);
  }
  void TellNewestFirst(const Args&... args) {
    if (this->live_ == 0) return;
    typename TopicMembers::Telling guard(*this);
    for (std::size_t i = this->members_.size(); i-- > 0;) this->Call(i, args...);
  }
};

}  // namespace quellix
